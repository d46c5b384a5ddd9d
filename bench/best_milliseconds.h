#pragma once

#include <algorithm>
#include <chrono>

// The shortest of several runs of work, in milliseconds: the run least
// disturbed by the rest of the machine.
template <typename Work> double BestMilliseconds(int runs, Work work)
{
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(end - start).count());
    }
    return best;
}
