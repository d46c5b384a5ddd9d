#pragma once

#include "core/combiner.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

// Siegenthaler's divide and conquer on a combiner whose registers' taps
// are known and whose start values are not. Each register whose output
// agrees with the keystream more (or less) often than half the time is
// found alone: all its 2^L - 1 non-zero starts are tried and ranked by
// agreement with the N keystream bits. The registers that leak nothing are
// then tried together, with the ranked ones fixed at their best start,
// until the whole keystream comes out. A filter generator's one register
// has nothing to divide and is tried as a whole.

struct TAttackPlan {
    std::vector<int> Ranked; // registers (0-based) found by their agreement
    std::vector<int> Rest; // registers tried together afterwards
    std::vector<double> Expected; // each register's agreement share by the function
};
TAttackPlan PlanOf(const TCombiner& combiner);

// The trials the whole key would take (2 to the sum of the lengths, given
// as that exponent) and the attack's: 2^L for each ranked register plus
// the product of 2^L over the rest.
struct TAttackCost {
    int WholeKeyLog2 = 0;
    double Attack = 0;
};
TAttackCost CostOf(const TCombiner& combiner);

// Polled by another thread: the trials done so far of Total, and Cancel
// to stop at the next few thousand trials.
struct TAttackProgress {
    std::atomic<bool> Cancel { false };
    std::atomic<std::uint64_t> Done { 0 };
};

struct TCandidate {
    std::uint32_t Start = 0;
    std::size_t Agreement = 0; // keystream bits equal to the register's
};

struct TRegisterRanking {
    int Register = 0;
    double Expected = 0.5;
    std::vector<TCandidate> Best; // best first, at most kRankedShown
};

constexpr std::size_t kRankedShown = 10;
// The most cells of the registers tried together; more leave them unfound.
constexpr int kMostRestCells = 32;

struct TAttackResult {
    std::vector<TRegisterRanking> Rankings; // one per ranked register
    std::vector<std::uint32_t> Starts; // every register's start found
    std::size_t Agreement = 0; // of the whole keystream from Starts
    bool Complete = false; // Starts give every keystream bit
    bool Cancelled = false;
};

// The attack on bits (0 or 1 each) given out from the combiner's start;
// the combiner's own start values are not looked at.
TAttackResult CorrelationAttack(
    const TCombiner& combiner, const std::vector<std::uint8_t>& bits, TAttackProgress* progress = nullptr);

// The attack run times on n keystream bits from random starts drawn from
// seed; a success finds every start.
struct TSuccessCount {
    int Runs = 0;
    int Successes = 0;
};
TSuccessCount SuccessRate(const TCombiner& combiner, std::size_t n, int runs, std::uint32_t seed,
    TAttackProgress* progress = nullptr);
