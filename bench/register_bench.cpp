// A register of 32 cells: its period and primitivity from the polynomial
// next to the bare trial division of 2^32 - 1 that the test needs; 10^6
// steps of the register next to a bare shift-and-xor loop; the
// correlation attack on Geffe generators of 13/15/17 and 17/19/23 cells
// from 2,000 bits next to a bare loop of the same trials (Gray-code walk,
// word-wise xor and popcount, nothing kept). Best of several runs where
// a run is short.

#include "bench/best_milliseconds.h"
#include "core/correlation_attack.h"
#include "core/gf2_polynomial.h"
#include "core/lfsr.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <vector>

namespace {

volatile std::uint64_t g_sink;

TLfsr RegisterOf(const char* polynomial, std::uint32_t start)
{
    const TGf2Polynomial p = *ReadPolynomial(polynomial).Polynomial;
    return { Degree(p), *TapsOf(p), TRegisterForm::Fibonacci, start & CellMask(Degree(p)) };
}

// The trials of the attack without the attack: every non-zero start of
// each length, the sequence updated and compared word by word.
void BareTrials(const std::vector<int>& lengths, std::size_t words)
{
    std::vector<std::uint64_t> sequence(words), keystream(words, 0x5555555555555555u);
    std::vector<std::vector<std::uint64_t>> basis(32, std::vector<std::uint64_t>(words, 0x0123456789ABCDEFu));
    std::uint64_t best = 0;
    for (const int cells : lengths)
        for (std::uint64_t k = 1; k < (std::uint64_t(1) << cells); ++k) {
            const auto& b = basis[std::size_t(std::countr_zero(k))];
            std::uint64_t differing = 0;
            for (std::size_t w = 0; w < words; ++w) {
                sequence[w] ^= b[w];
                differing += std::uint64_t(std::popcount(sequence[w] ^ keystream[w]));
            }
            best = std::max(best, differing);
        }
    g_sink = best;
}

void Attack(const char* title, std::vector<const char*> polynomials, std::vector<int> lengths)
{
    TCombiner truth;
    for (std::size_t i = 0; i < polynomials.size(); ++i)
        truth.Registers.push_back(RegisterOf(polynomials[i], 0x2B5A3C1u + 977u * std::uint32_t(i)));
    const std::vector<std::uint8_t> bits = Keystream(truth, 2000);
    bool found = true;
    const double attack = BestMilliseconds(3, [&] {
        const TAttackResult result = CorrelationAttack(truth, bits);
        for (std::size_t j = 0; j < truth.Registers.size(); ++j)
            found = found && result.Starts[j] == truth.Registers[j].State;
    });
    const double bare = BestMilliseconds(3, [&] { BareTrials(lengths, (2000 + 63) / 64); });
    std::printf("%-36s %10.1f ms   bare trials %10.1f ms   (%.2fx)   all three starts found: %s\n", title,
        attack, bare, attack / bare, found ? "yes" : "NO");
}

} // namespace

int main()
{
    const TGf2Polynomial p32 = *ReadPolynomial("x^32 + x^22 + x^2 + x + 1").Polynomial;
    bool primitive = false;
    const double facts = BestMilliseconds(20, [&] { primitive = FactsOf(p32).Primitive; });
    const double factoring
        = BestMilliseconds(20, [&] { g_sink = PrimeFactors((std::uint64_t(1) << 32) - 1).size(); });
    std::printf("period and primitivity, 32 cells        %8.1f us   bare factoring of 2^32-1 %8.1f us   "
                "primitive: %s\n",
        facts * 1000, factoring * 1000, primitive ? "yes" : "NO");

    constexpr int kSteps = 1000000;
    TLfsr reg = RegisterOf("x^32 + x^22 + x^2 + x + 1", 1);
    const double steps = BestMilliseconds(7, [&] {
        std::uint64_t out = 0;
        for (int i = 0; i < kSteps; ++i)
            out += Step(reg);
        g_sink = out;
    });
    const std::uint32_t taps = reg.Taps;
    std::uint32_t state = 1;
    const double bare = BestMilliseconds(7, [&] {
        std::uint64_t out = 0;
        for (int i = 0; i < kSteps; ++i) {
            out += state >> 31;
            state = (state << 1) | std::uint32_t(std::popcount(state & taps) & 1);
        }
        g_sink = out;
    });
    std::printf("10^6 steps, 32 cells                    %8.3f ms   bare shift-and-xor       %8.3f ms   "
                "speed %.2fx of bare\n",
        steps, bare, bare / steps);

    Attack("attack, Geffe 13/15/17, 2,000 bits",
        { "x^13 + x^4 + x^3 + x + 1", "x^15 + x^14 + 1", "x^17 + x^14 + 1" }, { 15, 17, 13 });
    Attack("attack, Geffe 17/19/23, 2,000 bits",
        { "x^17 + x^14 + 1", "x^19 + x^6 + x^2 + x + 1", "x^23 + x^18 + 1" }, { 19, 23, 17 });
}
