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
