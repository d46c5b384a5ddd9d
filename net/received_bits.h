#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

// The latest bits this copy received, oldest first, for the labs that
// attack what arrived. Bounded: beyond kMaxBits the oldest go, eight at a
// time, so that the bytes counted from the first bit kept stay the bytes
// counted from the first bit received.
class TReceivedBits final {
public:
    static constexpr std::size_t kMaxBits = std::size_t(1) << 17;

    // value: the received digit 0..9; only its lowest bit counts.
    void Push(int value)
    {
        if (m_bits.size() == kMaxBits)
            m_bits.erase(m_bits.begin(), m_bits.begin() + 8);
        m_bits.push_back(static_cast<std::uint8_t>(value & 1));
    }

    std::size_t Size() const { return m_bits.size(); }

    // Eight bits to a byte, least significant first, as the scrambler sends
    // them; the bits of an unfinished last byte are left out.
    std::string Bytes() const
    {
        std::string bytes(m_bits.size() / 8, '\0');
        for (std::size_t i = 0; i < bytes.size() * 8; ++i)
            bytes[i / 8]
                = static_cast<char>(static_cast<std::uint8_t>(bytes[i / 8]) | (m_bits[i] << (i % 8)));
        return bytes;
    }

private:
    std::deque<std::uint8_t> m_bits;
};
