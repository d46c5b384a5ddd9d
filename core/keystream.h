#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The scrambler seen as a keystream generator: the feedback bits that the
// register adds to the data, one per step, least significant data bit
// first. Only the low seven bits of the start value matter (bit 7 is
// shifted out before it could feed back), start values 0 and 128 give no
// keystream at all, and every other start value runs through one and the
// same sequence of 127 bits, entered at another phase.

constexpr int kKeystreamPeriod = 127;

// The first count keystream bits of start value start.
std::vector<std::uint8_t> KeystreamBits(std::uint8_t start, std::size_t count);

// Adds the keystream of start to text, byte by byte as the engines do;
// scrambling and descrambling are the same operation.
std::string ApplyKeystream(std::string_view text, std::uint8_t start);

// The keystream bits that known text reveals: cipher xor plain, bit by bit
// as sent, of the cipher bytes from offset on; none when the text runs
// past the cipher's end.
std::optional<std::vector<std::uint8_t>> KnownKeystreamBits(
    std::string_view cipher, std::string_view known, std::size_t offset);

// The cipher bytes that keystream bits cover whole, decrypted: bits holds
// the keystream from bit firstBit of the cipher on. Returns the first
// byte decrypted and the bytes.
struct TDecryptedPart {
    std::size_t FirstByte = 0;
    std::string Plain;
};
TDecryptedPart ApplyKeystreamBits(
    std::string_view cipher, const std::vector<std::uint8_t>& bits, std::size_t firstBit);

// Whether start value start gives a keystream at all (0 and 128 do not).
constexpr bool GivesKeystream(std::uint8_t start)
{
    return (start & 0x7Fu) != 0;
}

// The one 127-bit sequence: the keystream of start value 1.
const std::vector<std::uint8_t>& KeystreamSequence();

// Where the keystream of start enters that sequence: keystream bit t of
// start is sequence bit (phase + t) mod 127. Start value 1 is phase 0;
// none for 0 and 128.
std::optional<int> KeystreamPhase(std::uint8_t start);
