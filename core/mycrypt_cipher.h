#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The byte substitution cipher: each byte has its halves exchanged and is
// then replaced through a fixed permutation; a text is processed from its
// last byte to its first, so the cipher text comes out reversed. Every
// copy of the program must hold the same table to read its peers' chat.
class TMyCrypt final {
public:
    static const std::array<std::uint8_t, 256> MyCryptTable;

    static constexpr std::uint8_t SwapNibbles(std::uint8_t b)
    {
        return static_cast<std::uint8_t>(((b << 4) & 0xF0) | (b >> 4));
    }
    static std::uint8_t EncryptByte(std::uint8_t b);
    static std::uint8_t DecryptByte(std::uint8_t c);
    static std::string EncryptText(std::string_view s);
    static std::string DecryptText(std::string_view s);
};
