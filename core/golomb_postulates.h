#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Golomb's three randomness postulates on one period of a sequence,
// taken as a cycle:
//  1. balance: the ones and zeros differ by at most one;
//  2. runs: of all R runs, R / 2^k have length k while R / 2^k is at least
//     two, half of them runs of ones and half of zeros;
//  3. two-level autocorrelation: C(t) = agreements - disagreements between
//     the period and its shift by t is the same for every t from 1 on.
// An m-sequence keeps all three, with C(t) = -1.
struct TRunCount {
    std::size_t Length = 0;
    std::size_t Zeros = 0;
    std::size_t Ones = 0;
};

struct TGolombReport {
    std::size_t Ones = 0;
    std::size_t Zeros = 0;
    bool Balanced = false;
    std::vector<TRunCount> Runs; // by length, every length that occurs
    std::size_t RunTotal = 0;
    bool RunsKept = false;
    std::vector<long> Autocorrelation; // t = 0 .. period - 1
    bool TwoLevel = false;
};

// The longest period the postulates are checked on here: the
// autocorrelation costs period² / 64 word operations.
constexpr std::size_t kMostGolombPeriod = 65535;

// period holds the bits of one period, 0 or 1 each, at most kMostGolombPeriod.
TGolombReport CheckGolomb(const std::vector<std::uint8_t>& period);
