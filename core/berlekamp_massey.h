#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The shortest linear feedback shift register that makes a bit sequence
// (Berlekamp-Massey over GF(2)). Its connection polynomial
// C(x) = 1 + c1 x + ... + cL x^L says s[n] = c1 s[n-1] + ... + cL s[n-L]
// for every n from L on. L is found for sure once the sequence holds at
// least 2L bits; a shorter piece may be made by a shorter register too.

struct TLinearRecurrence {
    int L = 0;
    // c0 (always 1) to cL.
    std::vector<std::uint8_t> Coefficients { 1 };
};

struct TBerlekampMasseyStep {
    std::size_t Bit = 0;
    std::uint8_t Value = 0;
    std::uint8_t Discrepancy = 0;
    // The register after this bit.
    TLinearRecurrence Register;
};

// bits holds 0 or 1 each. With steps, one row per bit is appended there.
TLinearRecurrence BerlekampMassey(
    const std::vector<std::uint8_t>& bits, std::vector<TBerlekampMasseyStep>* steps = nullptr);

// The stream of count bits in which known stands from first on, as the
// register makes it from the first L known bits: forwards to the end and,
// when cL is 1 (the register can be run backwards), back to bit 0.
struct TContinuedStream {
    std::size_t First = 0; // the earliest bit the register gives
    std::vector<std::uint8_t> Bits; // bits First .. count - 1
};
TContinuedStream ContinueStream(const TLinearRecurrence& reg, const std::vector<std::uint8_t>& known,
    std::size_t first, std::size_t count);
