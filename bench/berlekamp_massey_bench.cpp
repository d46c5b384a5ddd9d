// Berlekamp-Massey on 10^6 bits of the scrambler's keystream (L = 7) next
// to one pass over the same bits (the baseline: reading each bit once),
// then on random bits, whose L is about half their length, so the work
// grows with the square of the length, and on the Mersenne Twister's
// lowest bit, whose L is its state's 19,937 bits. Best of several runs where a run
// is short.

#include "bench/best_milliseconds.h"
#include "core/berlekamp_massey.h"
#include "core/keystream.h"
#include "tests/support/nonlinear_bits.h"

#include <cstdio>
#include <random>
#include <vector>

namespace {

// The lowest bit of the Mersenne Twister, a linear generator over GF(2)
// with 19,937 bits of state.
std::vector<std::uint8_t> TwisterBits(std::size_t count)
{
    std::mt19937 random(1);
    std::vector<std::uint8_t> bits(count);
    for (auto& bit : bits)
        bit = static_cast<std::uint8_t>(random() & 1u);
    return bits;
}

} // namespace

int main()
{
    constexpr std::size_t kBits = 1000000;
    const std::vector<std::uint8_t> keystream = KeystreamBits(77, kBits);
    unsigned sink = 0;
    const double pass = BestMilliseconds(10, [&] {
        for (const std::uint8_t bit : keystream)
            sink = sink * 3 + bit;
    });
    int length = 0;
    const double bm = BestMilliseconds(10, [&] { length = BerlekampMassey(keystream).L; });
    std::printf("keystream of start value 77:     %zu bits\n", kBits);
    std::printf("baseline, one pass over the bits: %.3f ms\n", pass);
    std::printf(
        "Berlekamp-Massey:                 %.3f ms (%.1f passes' worth; L = %d)\n", bm, bm / pass, length);

    for (const std::size_t count : { std::size_t(10000), std::size_t(100000), kBits }) {
        const std::vector<std::uint8_t> bits = NonlinearBits(count, 1);
        const double onePass = BestMilliseconds(5, [&] {
            for (const std::uint8_t bit : bits)
                sink = sink * 3 + bit;
        });
        const double random
            = BestMilliseconds(count < kBits ? 3 : 1, [&] { length = BerlekampMassey(bits).L; });
        std::printf(
            "random, %7zu bits: one pass %.3f ms, Berlekamp-Massey %.1f ms (%.0f passes' worth; L = %d)\n",
            count, onePass, random, random / onePass, length);
    }
    const std::vector<std::uint8_t> twister = TwisterBits(kBits);
    const double twisterMs = BestMilliseconds(1, [&] { length = BerlekampMassey(twister).L; });
    std::printf("mt19937's low bit, %zu bits: Berlekamp-Massey %.1f ms (L = %d)\n", kBits, twisterMs, length);
    return sink == 42 ? 1 : 0;
}
