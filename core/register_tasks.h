#pragma once

#include "core/combiner.h"
#include "core/practicum_task.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Two practicum exercises on registers beyond the scrambler's, both drawn
// from a seed like the other seeded kinds, so the checker knows the answer
// without the lesson holding it.

// "Find the taps": 2L output bits of a Fibonacci register of L = 4..8
// cells with a primitive polynomial; the answer is its polynomial and start.
struct TTapsTask {
    int Cells = 0;
    std::uint32_t Taps = 0;
    std::uint32_t Start = 0;
    std::vector<std::uint8_t> Bits;
};
TTapsTask TapsTaskOf(std::uint32_t seed);

// "Which register gives the keystream": three registers of 5, 6 and 7 cells
// (in a drawn order) with known primitive polynomials combined by
// z = xa + xb xc, where only xa agrees with z (three times in four); the
// answer is a and register a's start, from kCorrelatedTaskBits bits.
constexpr std::size_t kCorrelatedTaskBits = 128;
struct TCorrelatedTask {
    TCombiner Combiner; // with the secret starts
    int Correlated = 1; // 1..3
    std::vector<std::uint8_t> Keystream;
};
TCorrelatedTask CorrelatedTaskOf(std::uint32_t seed);

// A start value as the register window writes it: a whole number whose
// bit i - 1 is cell i, decimal or hexadecimal after "$", "0x" or "#".
std::optional<std::uint32_t> ReadStartValue(std::string_view text);

// Right when the polynomial has degree L and, from the start given, gives
// the task's bits.
TVerdict CheckFindTaps(const TTapsTask& task, std::string_view polynomial, std::string_view start);
// Right for the correlated register's number and its start.
TVerdict CheckFindCorrelated(const TCorrelatedTask& task, std::string_view reg, std::string_view start);
