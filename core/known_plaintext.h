#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The scrambler's start value from a piece of known plain text. Cipher xor
// plain is the keystream, and the keystream bits are what the register
// shifts in: after eight of them the register holds exactly those bits.
// From that register the earlier ones follow backwards (bit 7 of each
// earlier register is bit 0 xor bit 6, because bit 0 was the feedback of
// bits 6 and 5 one step before), down to the start value, whose own bit 7
// never fed back and stays open: the start value and its twin + 128.

struct TKnownPlainStep {
    std::size_t Bit = 0; // step of the cipher text: character * 8 + bit
    std::uint8_t CipherBit = 0;
    std::uint8_t PlainBit = 0;
    std::uint8_t KeyBit = 0;
    // The register as far as the keystream alone tells it: KnownBits
    // (up to 8) low bits, this step's keystream bit in bit 0.
    int KnownBits = 0;
    std::uint8_t KeyRegister = 0;
    // The register after this step, run from the start value found.
    std::uint8_t Register = 0;
    // The keystream bit is the feedback of the register before the step.
    bool Agrees = true;
};

enum class TKnownPlainOutcome { Found, NoKnownPlain, OutsideCipher, Contradiction };

struct TKnownPlainResult {
    TKnownPlainOutcome Outcome = TKnownPlainOutcome::NoKnownPlain;
    std::uint8_t StartValue = 0; // below 128
    std::uint8_t Twin = 0; // StartValue + 128
    // The register after the first known character, then each earlier
    // register back to the start value.
    std::vector<std::uint8_t> BackSteps;
    // One row per bit of the known text; a contradiction ends the rows.
    std::vector<TKnownPlainStep> Steps;
    std::string Plain; // the whole cipher text decrypted (when found)
};

// known is the plain text of the cipher bytes from offset on.
TKnownPlainResult DeriveFromKnownPlain(std::string_view cipher, std::string_view known, std::size_t offset);
