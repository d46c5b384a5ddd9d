/*
 * Feeds bit sequences to BerlekampMassey and checks the length L and the coefficients of the
 * shortest linear register it finds. The inputs are scrambler keystreams, sequences built here
 * from known taps, and irregular bits. ContinueStream then serves as the counter-check: run from
 * the same bits, the register must reproduce the sequence. Coefficient i belongs to the bit i
 * places back, and coefficient 0 is 1.
 */
#include "core/berlekamp_massey.h"
#include "core/keystream.h"
#include "tests/support/nonlinear_bits.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using TBits = std::vector<std::uint8_t>;

const TBits kScremblerTaps { 1, 0, 0, 0, 0, 0, 1, 1 }; // 1 + x^6 + x^7

// count bits of the register with the given taps (c1..cL) from seed.
TBits Recurrence(const TBits& taps, const TBits& seed, std::size_t count)
{
    // Each new bit is the XOR of the earlier bits whose tap is 1; taps[0] stands for the new bit
    // itself and is skipped. With taps 1,1,1 and seed 1,1 this gives 1,1,0,1,1,0. The seed needs
    // at least taps.size() - 1 bits, or the index would reach before its start.
    TBits bits = seed;
    while (bits.size() < count) {
        std::uint8_t next = 0;
        for (std::size_t i = 1; i < taps.size(); ++i)
            next = static_cast<std::uint8_t>(next ^ (taps[i] & bits[bits.size() - i]));
        bits.push_back(next);
    }
    bits.resize(count);
    return bits;
}

// Zeros followed by a single 1. A register no longer than the run of zeros would start out all
// zero and never yield the 1, so the expected L is zeros + 1.
TBits Ones(std::size_t zeros)
{
    TBits bits(zeros, 0);
    bits.push_back(1);
    return bits;
}

TEST(BerlekampMassey, FourteenBitsOfTheScremblersKeystreamGiveItsRegisterWhateverTheStartValue)
{
    for (int start = 1; start < 256; ++start) {
        // Start values 0 and 128 give a keystream of zeros, for which L is 0; KnownSequences
        // covers both.
        if (start == 128)
            continue;
        // Twice the register's length, 2 * 7 = 14 bits, is enough to fix it; more bits must not
        // change the answer.
        for (const std::size_t count : { std::size_t(14), std::size_t(254) }) {
            const TLinearRecurrence reg
                = BerlekampMassey(KeystreamBits(static_cast<std::uint8_t>(start), count));
            EXPECT_EQ(reg.L, 7) << "start " << start << ", " << count << " bits";
            EXPECT_EQ(reg.Coefficients, kScremblerTaps) << "start " << start << ", " << count << " bits";
        }
    }
}

TEST(BerlekampMassey, KnownSequences)
{
    const struct {
        std::string What;
        TBits Bits;
        int L;
    } cases[] = {
        { "nothing", {}, 0 },
        { "all zero", TBits(100, 0), 0 },
        { "start value 0", KeystreamBits(0, 50), 0 },
        { "start value 128", KeystreamBits(128, 50), 0 },
        { "a single 1", Ones(0), 1 },
        { "1 after 1 zero", Ones(1), 2 },
        { "1 after 5 zeros", Ones(5), 6 },
        { "1 after 63 zeros", Ones(63), 64 },
        { "1 after 64 zeros", Ones(64), 65 },
        { "1 after 300 zeros", Ones(300), 301 },
        { "all ones", TBits(40, 1), 1 },
        { "period 3: 110", Recurrence({ 1, 1, 1 }, { 1, 1 }, 60), 2 },
        { "x^5 + x^3 + 1", Recurrence({ 1, 0, 0, 1, 0, 1 }, { 1, 0, 0, 1, 1 }, 80), 5 },
        { "x^31 + x^28 + 1",
            Recurrence({ 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                           1, 0, 0, 1 },
                NonlinearBits(31, 7), 400),
            31 },
        { "x^89 + x^38 + 1 over 1000 bits",
            [] {
                // Taps run from c0 to c89, so there are 90 entries, and the seed supplies the 89
                // bits they reach back to.
                TBits taps(90, 0);
                taps[0] = taps[38] = taps[89] = 1;
                return Recurrence(taps, NonlinearBits(89, 3), 1000);
            }(),
            89 },
    };
    for (const auto& c : cases) {
        const TLinearRecurrence reg = BerlekampMassey(c.Bits);
        EXPECT_EQ(reg.L, c.L) << c.What;
        // The size is L + 1 even where the last coefficients are 0. It is a fatal check because
        // the coefficients are indexed next.
        ASSERT_EQ(reg.Coefficients.size(), std::size_t(reg.L) + 1) << c.What;
        EXPECT_EQ(reg.Coefficients[0], 1) << c.What;
        // The register found makes the whole sequence.
        EXPECT_EQ(ContinueStream(reg, c.Bits, 0, c.Bits.size()).Bits, c.Bits) << c.What;
    }
}

TEST(BerlekampMassey, RandomSequencesNeedAboutHalfTheirLength)
{
    const struct {
        std::size_t Length;
        unsigned Seed;
    } cases[] = { { 100, 1 }, { 101, 2 }, { 1000, 3 }, { 4000, 4 }, { 20000, 5 }, { 64 * 50 + 13, 6 } };
    for (const auto& c : cases) {
        const TBits bits = NonlinearBits(c.Length, c.Seed);
        const TLinearRecurrence reg = BerlekampMassey(bits);
        // The bound is on 2L - n, so L may be at most 4 from half the length: 46 to 54 for 100
        // bits.
        EXPECT_LE(std::abs(2 * reg.L - static_cast<int>(c.Length)), 8) << c.Length << " bits, L " << reg.L;
        EXPECT_EQ(ContinueStream(reg, bits, 0, bits.size()).Bits, bits) << c.Length;
    }
}

TEST(BerlekampMassey, TheStepsShowEachBitWithItsDiscrepancyAndTheRegisterAfterIt)
{
    const TBits bits = KeystreamBits(1, 14);
    std::vector<TBerlekampMasseyStep> steps;
    const TLinearRecurrence reg = BerlekampMassey(bits, &steps);
    ASSERT_EQ(steps.size(), bits.size());
    int length = 0;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        EXPECT_EQ(steps[k].Bit, k);
        EXPECT_EQ(steps[k].Value, bits[k]);
        // The discrepancy is whether the register before this bit failed to predict it.
        const TLinearRecurrence before = k == 0 ? TLinearRecurrence {} : steps[k - 1].Register;
        // Repeats the prediction by hand from the register of the step before. That register is
        // never longer than the k bits it has seen, so k - i stays at or above 0.
        std::uint8_t predicted = 0;
        for (std::size_t i = 1; i <= std::size_t(before.L); ++i)
            predicted = static_cast<std::uint8_t>(predicted ^ (before.Coefficients[i] & bits[k - i]));
        EXPECT_EQ(steps[k].Discrepancy, predicted ^ bits[k]) << k;
        // The register may keep its length or grow from one bit to the next, but never shrinks.
        EXPECT_GE(steps[k].Register.L, length) << k;
        length = steps[k].Register.L;
    }
    EXPECT_EQ(steps.back().Register.Coefficients, reg.Coefficients);
}

TEST(BerlekampMassey, TheRegisterContinuesTheKeystreamBothWays)
{
    const TBits whole = KeystreamBits(77, 300);
    // 14 bits from bit 40 on (character 5).
    const TBits known(whole.begin() + 40, whole.begin() + 54);
    const TLinearRecurrence reg = BerlekampMassey(known);
    // Position 40 tells where the known bits lie in the whole stream. The last tap is 1, so the
    // oldest bit can be worked out from the later ones, and the stream reaches back to bit 0 as
    // well as on to bit 299.
    const TContinuedStream stream = ContinueStream(reg, known, 40, whole.size());
    EXPECT_EQ(stream.First, 0u);
    EXPECT_EQ(stream.Bits, whole);

    // A register whose last tap is 0 cannot run backwards (s[k] = s[k-1]
    // says nothing of the bit two places back): the stream starts where
    // the known bits do.
    const TLinearRecurrence repeating { 2, { 1, 1, 0 } };
    // The known bits 1, 0 sit at positions 4 and 5. The end is 8, so two more follow, each a copy
    // of the bit before it.
    const TContinuedStream forwards = ContinueStream(repeating, { 1, 0 }, 4, 8);
    EXPECT_EQ(forwards.First, 4u);
    EXPECT_EQ(forwards.Bits, (TBits { 1, 0, 0, 0 }));
}

} // namespace
