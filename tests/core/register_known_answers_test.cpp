#include "core/berlekamp_massey.h"
#include "core/gf2_polynomial.h"
#include "core/golomb_postulates.h"
#include "core/lfsr.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

struct TPolynomialCase {
    const char* Text;
    bool Irreducible;
    bool Primitive;
    std::uint64_t Period; // 0: reducible, no period of its own
};

// Periods and primitivity from the published tables of primitive
// trinomials and pentanomials, and a few that fall short of primitive.
const TPolynomialCase kPolynomials[] = {
    { "x^2 + x + 1", true, true, 3 },
    { "x^3 + x + 1", true, true, 7 },
    { "x^3 + x^2 + 1", true, true, 7 },
    { "x^4 + x + 1", true, true, 15 },
    { "x^4 + x^3 + x^2 + x + 1", true, false, 5 },
    { "x^4 + 1", false, false, 0 },
    { "x^4 + x^2 + 1", false, false, 0 },
    { "x^5 + x^2 + 1", true, true, 31 },
    { "x^5 + x^4 + x^3 + x^2 + x + 1", false, false, 0 },
    { "x^6 + x + 1", true, true, 63 },
    { "x^6 + x^3 + 1", true, false, 9 },
    { "x^7 + x^6 + 1", true, true, 127 },
    { "x^8 + x^6 + x^5 + x^4 + 1", true, true, 255 },
    { "x^8 + x^4 + x^3 + x + 1", true, false, 51 },
    { "x^8 + x^4 + x^3 + x^2 + 1", true, true, 255 },
    { "x^8 + x^7 + x^2 + x + 1", true, true, 255 },
    { "x^8 + x^7 + x^6 + x^5 + x^4 + x^3 + x^2 + x + 1", false, false, 0 },
    { "x^16 + x^14 + x^13 + x^11 + 1", true, true, 65535 },
    { "x^17 + x^14 + 1", true, true, 131071 },
    { "x^19 + x^6 + x^2 + x + 1", true, true, 524287 },
    { "x^23 + x^18 + 1", true, true, 8388607 },
    { "x^24 + x^23 + x^22 + x^17 + 1", true, true, 16777215 },
    { "x^31 + x^3 + 1", true, true, 2147483647 },
    { "x^32 + x^22 + x^2 + x + 1", true, true, 4294967295 },
    { "x^32 + 1", false, false, 0 },
};

TEST(PolynomialFacts, KnownPolynomialsHaveTheirPrimitivityAndPeriod)
{
    for (const TPolynomialCase& c : kPolynomials) {
        const TPolynomialReading reading = ReadPolynomial(c.Text);
        ASSERT_TRUE(reading.Polynomial) << c.Text;
        const TPolynomialFacts facts = FactsOf(*reading.Polynomial);
        EXPECT_EQ(facts.Irreducible, c.Irreducible) << c.Text;
        EXPECT_EQ(facts.Primitive, c.Primitive) << c.Text;
        EXPECT_EQ(facts.Period.value_or(0), c.Period) << c.Text;
        EXPECT_EQ(PolynomialString(*reading.Polynomial), c.Text);
    }
}

TEST(PolynomialFacts, TheGroupOrderIsFactoredIntoItsPrimes)
{
    const TPolynomialFacts facts = FactsOf(*ReadPolynomial("x^32 + x^22 + x^2 + x + 1").Polynomial);
    EXPECT_EQ(facts.GroupOrderFactors, (std::vector<std::uint64_t> { 3, 5, 17, 257, 65537 }));
    EXPECT_EQ(PrimeFactors((std::uint64_t(1) << 31) - 1), (std::vector<std::uint64_t> { 2147483647 }));
    EXPECT_EQ(
        PrimeFactors((std::uint64_t(1) << 24) - 1), (std::vector<std::uint64_t> { 3, 5, 7, 13, 17, 241 }));
}

TEST(PolynomialFacts, APolynomialWithoutItsConstantTermIsNoRegister)
{
    const TPolynomialFacts facts = FactsOf(*ReadPolynomial("x^8 + x^3").Polynomial);
    EXPECT_FALSE(facts.ConstantTerm);
    EXPECT_FALSE(facts.Irreducible);
    EXPECT_FALSE(facts.Period);
    EXPECT_FALSE(TapsOf(*ReadPolynomial("x^8 + x^3").Polynomial));
}

TEST(PolynomialReading, TermsAreReadInAnyOrderAndSpelling)
{
    const struct {
        const char* Text;
        TGf2Polynomial Expected;
    } cases[] = {
        { "x^8 + x^6 + x^5 + x^4 + 1", 0x171 },
        { "1 + x4 + x5 + x6 + x8", 0x171 },
        { "1+x⁴+x⁵+x⁶+x⁸", 0x171 },
        { " X^2+X+1 ", 7 },
        { "x + x + 1", 1 }, // a term twice cancels
        { "x^32 + 1", (TGf2Polynomial(1) << 32) | 1 },
    };
    for (const auto& c : cases) {
        const TPolynomialReading reading = ReadPolynomial(c.Text);
        ASSERT_TRUE(reading.Polynomial) << c.Text;
        EXPECT_EQ(*reading.Polynomial, c.Expected) << c.Text;
    }
    const struct {
        const char* Text;
        std::size_t ErrorAt;
    } faults[] = { { "", 0 }, { "x^", 2 }, { "x^8 +", 5 }, { "x^8 + y", 6 }, { "x^33 + 1", 3 }, { "2x", 0 },
        { "x^8 x^2", 4 } };
    for (const auto& f : faults) {
        const TPolynomialReading reading = ReadPolynomial(f.Text);
        EXPECT_FALSE(reading.Polynomial) << f.Text;
        EXPECT_EQ(reading.ErrorAt, f.ErrorAt) << f.Text;
    }
}

TLfsr RegisterOf(const char* polynomial, TRegisterForm form, std::uint32_t start = 1)
{
    const TGf2Polynomial p = *ReadPolynomial(polynomial).Polynomial;
    return { Degree(p), *TapsOf(p), form, start };
}

TEST(Lfsr, BothFormsRunThroughThePeriodThePolynomialPredicts)
{
    for (const TPolynomialCase& c : kPolynomials) {
        const TGf2Polynomial p = *ReadPolynomial(c.Text).Polynomial;
        if (!c.Irreducible || Degree(p) > 20)
            continue;
        for (const TRegisterForm form : { TRegisterForm::Fibonacci, TRegisterForm::Galois })
            for (const std::uint32_t start : { 1u, 3u }) {
                const TLfsr reg = RegisterOf(c.Text, form, start);
                EXPECT_EQ(MeasuredPeriod(reg, std::uint64_t(1) << 21), c.Period) << c.Text;
            }
    }
}

TEST(Lfsr, BerlekampMasseyFindsThePolynomialOfEitherFormFromTwoLBits)
{
    for (const char* text :
        { "x^8 + x^6 + x^5 + x^4 + 1", "x^5 + x^2 + 1", "x^17 + x^14 + 1", "x^32 + x^22 + x^2 + x + 1" })
        for (const TRegisterForm form : { TRegisterForm::Fibonacci, TRegisterForm::Galois }) {
            const TLfsr reg
                = RegisterOf(text, form, 0x5A5A5A5Bu & CellMask(Degree(*ReadPolynomial(text).Polynomial)));
            const TLinearRecurrence found = BerlekampMassey(OutputBits(reg, 2 * std::size_t(reg.Cells)));
            ASSERT_EQ(found.L, reg.Cells) << text;
            TGf2Polynomial c = 0;
            for (std::size_t i = 0; i < found.Coefficients.size(); ++i)
                c |= TGf2Polynomial(found.Coefficients[i]) << i;
            EXPECT_EQ(PolynomialString(c), text);
        }
}

TEST(Lfsr, TheFibonacciFormGivesOutItsStartCellsFirstNewestLast)
{
    // 1 + x^2 + x^3 over cells 1..3 = 0b011: out cell 3 (0), cell 2 (1), cell 1 (1).
    const std::vector<std::uint8_t> bits
        = OutputBits(RegisterOf("x^3 + x^2 + 1", TRegisterForm::Fibonacci, 3), 7);
    EXPECT_EQ(bits, (std::vector<std::uint8_t> { 0, 1, 1, 1, 0, 0, 1 }));
}

TEST(Lfsr, EveryStateLiesOnOneCycle)
{
    const TLfsr primitive = RegisterOf("x^4 + x + 1", TRegisterForm::Galois);
    const auto cycles = StateCycles(primitive);
    ASSERT_EQ(cycles.size(), 2u);
    EXPECT_EQ(cycles[0], (std::vector<std::uint32_t> { 0 }));
    EXPECT_EQ(cycles[1].size(), 15u);

    // (x^2 + x + 1)^2: cycles of 1, 3 and 6 states.
    const auto squared = StateCycles(RegisterOf("x^4 + x^2 + 1", TRegisterForm::Fibonacci));
    std::vector<std::size_t> lengths;
    for (const auto& cycle : squared)
        lengths.push_back(cycle.size());
    std::sort(lengths.begin(), lengths.end());
    EXPECT_EQ(lengths, (std::vector<std::size_t> { 1, 3, 6, 6 }));
}

TEST(Golomb, MSequencesKeepAllThreePostulates)
{
    for (const char* text : { "x^3 + x + 1", "x^4 + x + 1", "x^5 + x^2 + 1", "x^6 + x + 1", "x^7 + x^6 + 1",
             "x^8 + x^6 + x^5 + x^4 + 1", "x^16 + x^14 + x^13 + x^11 + 1" })
        for (const TRegisterForm form : { TRegisterForm::Fibonacci, TRegisterForm::Galois }) {
            const TLfsr reg = RegisterOf(text, form);
            const std::size_t period = std::size_t(*MeasuredPeriod(reg, 1u << 20));
            const TGolombReport report = CheckGolomb(OutputBits(reg, period));
            EXPECT_TRUE(report.Balanced) << text;
            EXPECT_EQ(report.Ones, (period + 1) / 2) << text;
            EXPECT_TRUE(report.RunsKept) << text;
            EXPECT_EQ(report.RunTotal, (period + 1) / 2) << text;
            EXPECT_TRUE(report.TwoLevel) << text;
            EXPECT_EQ(report.Autocorrelation[0], long(period)) << text;
            EXPECT_EQ(report.Autocorrelation[1], -1) << text;
        }
}

TEST(Golomb, SequencesShortOfAnMSequenceFailWhereTheyFallShort)
{
    // Period 5 of an irreducible, non-primitive polynomial: 00011 is
    // balanced as far as an odd period can be, but C(1) = 1 and C(2) = -3.
    const TLfsr five = RegisterOf("x^4 + x^3 + x^2 + x + 1", TRegisterForm::Fibonacci);
    const TGolombReport report = CheckGolomb(OutputBits(five, 5));
    EXPECT_TRUE(report.Balanced);
    EXPECT_FALSE(report.TwoLevel);
    EXPECT_FALSE(CheckGolomb({ 1, 1, 1, 0 }).Balanced);

    // Balanced, but its runs are all of length 2 and its autocorrelation has three levels.
    const TGolombReport pairs = CheckGolomb({ 0, 0, 1, 1, 0, 0, 1, 1 });
    EXPECT_TRUE(pairs.Balanced);
    EXPECT_FALSE(pairs.RunsKept);
    EXPECT_FALSE(pairs.TwoLevel);
    EXPECT_EQ(pairs.Autocorrelation, (std::vector<long> { 8, 0, -8, 0, 8, 0, -8, 0 }));
}

} // namespace
