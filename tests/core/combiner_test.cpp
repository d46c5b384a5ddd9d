#include "core/boolean_function.h"
#include "core/combiner.h"
#include "core/correlation_attack.h"
#include "core/gf2_polynomial.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>

namespace {

TLfsr RegisterOf(const char* polynomial, std::uint32_t start)
{
    const TGf2Polynomial p = *ReadPolynomial(polynomial).Polynomial;
    return { Degree(p), *TapsOf(p), TRegisterForm::Fibonacci, start & CellMask(Degree(p)) };
}

TCombiner Geffe(std::vector<const char*> polynomials, std::vector<std::uint32_t> starts)
{
    TCombiner combiner;
    for (std::size_t i = 0; i < polynomials.size(); ++i)
        combiner.Registers.push_back(RegisterOf(polynomials[i], starts[i]));
    return combiner;
}

TEST(BooleanFunction, GeffesFunctionHasItsNormalFormAndCorrelations)
{
    const TBooleanFunction f = GeffeFunction();
    EXPECT_EQ(TruthTableString(f), "00011011");
    EXPECT_EQ(AnfString(f), "x1x2 + x1x3 + x3");
    EXPECT_DOUBLE_EQ(Agreement(f, 1), 0.5);
    EXPECT_DOUBLE_EQ(Agreement(f, 2), 0.75);
    EXPECT_DOUBLE_EQ(Agreement(f, 3), 0.75);
}

TEST(BooleanFunction, NormalFormAndTruthTableReadBackToTheSameFunction)
{
    const struct {
        const char* Anf;
        int Inputs;
        const char* Table;
        const char* Shown;
    } cases[] = {
        { "x1x2 + x1x3 + x3", 3, "00011011", "x1x2 + x1x3 + x3" },
        { "x1*x2 ^ x3 ^ x1*x3", 3, "00011011", "x1x2 + x1x3 + x3" },
        { "x1 + x2", 2, "0110", "x1 + x2" },
        { "1 + x1", 2, "1010", "x1 + 1" },
        { "x1x2x3x4x5", 5, "00000000000000000000000000000001", "x1x2x3x4x5" },
        { "x2 + x2", 2, "0000", "0" },
    };
    for (const auto& c : cases) {
        const TAnfReading reading = ReadAnf(c.Anf, c.Inputs);
        ASSERT_TRUE(reading.Function) << c.Anf;
        EXPECT_EQ(TruthTableString(*reading.Function), c.Table) << c.Anf;
        EXPECT_EQ(AnfString(*reading.Function), c.Shown) << c.Anf;
        const std::optional<TBooleanFunction> table = ReadTruthTable(c.Table);
        ASSERT_TRUE(table) << c.Table;
        EXPECT_EQ(table->Inputs, c.Inputs);
        EXPECT_EQ(AnfOf(*table), AnfOf(*reading.Function)) << c.Anf;
    }
    EXPECT_FALSE(ReadAnf("x1 + x6", 5).Function);
    EXPECT_FALSE(ReadAnf("x3", 2).Function);
    EXPECT_EQ(ReadAnf("x1 + y", 3).ErrorAt, 5u);
    EXPECT_FALSE(ReadTruthTable("011"));
    EXPECT_FALSE(ReadTruthTable("0120"));
    EXPECT_TRUE(ReadTruthTable("0001 1011"));
}

TEST(Combiner, GeffesOuterRegistersAgreeWithTheKeystreamThreeTimesInFour)
{
    TCombiner combiner = Geffe(
        { "x^17 + x^14 + 1", "x^19 + x^6 + x^2 + x + 1", "x^23 + x^18 + 1" }, { 0x1234, 0x5678, 0x9ABC });
    TAgreementCount count;
    count.Same.assign(3, 0);
    for (int i = 0; i < 100000; ++i)
        count.Add(Step(combiner));
    EXPECT_NEAR(count.Share(0), 0.50, 0.02);
    EXPECT_NEAR(count.Share(1), 0.75, 0.02);
    EXPECT_NEAR(count.Share(2), 0.75, 0.02);
    EXPECT_NEAR(double(count.Ones) / double(count.Bits), 0.5, 0.02);
}

TEST(Combiner, FaultsNameWhatDoesNotFit)
{
    TCombiner combiner = Geffe({ "x^5 + x^2 + 1", "x^3 + x + 1" }, { 1, 1 });
    EXPECT_EQ(FaultOf(combiner), TCombinerFault::RegisterCount);
    combiner.Kind = TCombinerKind::Function;
    combiner.Function = *ReadAnf("x1 + x2 + x3", 3).Function;
    EXPECT_EQ(FaultOf(combiner), TCombinerFault::InputCount);
    combiner.Function = *ReadAnf("x1x2", 2).Function;
    EXPECT_EQ(FaultOf(combiner), TCombinerFault::None);
    combiner.Kind = TCombinerKind::Filter;
    combiner.Registers.pop_back();
    combiner.FilterCells = { 1, 6 };
    EXPECT_EQ(FaultOf(combiner), TCombinerFault::FilterCell);
    combiner.FilterCells = { 1, 5 };
    EXPECT_EQ(FaultOf(combiner), TCombinerFault::None);
}

TEST(CorrelationAttack, RecoversEveryStartOfAGeffeGenerator)
{
    const TCombiner truth = Geffe(
        { "x^13 + x^4 + x^3 + x + 1", "x^15 + x^14 + 1", "x^17 + x^14 + 1" }, { 0x1B2D, 0x3C4E, 0x15F61 });
    const TAttackResult result = CorrelationAttack(truth, Keystream(truth, 2000));
    ASSERT_EQ(result.Rankings.size(), 2u);
    EXPECT_EQ(result.Rankings[0].Register, 1);
    EXPECT_EQ(result.Rankings[1].Register, 2);
    EXPECT_EQ(result.Rankings[0].Best.front().Start, truth.Registers[1].State);
    EXPECT_NEAR(double(result.Rankings[0].Best.front().Agreement) / 2000, 0.75, 0.04);
    // The runner-up is no better than chance.
    EXPECT_LT(double(result.Rankings[0].Best[1].Agreement) / 2000, 0.6);
    EXPECT_EQ(result.Starts, (std::vector<std::uint32_t> { 0x1B2D, 0x3C4E, 0x15F61 }));
    EXPECT_TRUE(result.Complete);
    EXPECT_EQ(result.Agreement, 2000u);
}

TEST(CorrelationAttack, FindsARegisterThatAgreesLessOftenThanHalfAndTheRestTogether)
{
    // z = 1 + x1 + x2 x3 agrees with x1 a quarter of the time; x2 and x3 leak nothing.
    TCombiner truth = Geffe({ "x^7 + x^6 + 1", "x^5 + x^2 + 1", "x^6 + x + 1" }, { 0x55, 0x13, 0x2A });
    truth.Kind = TCombinerKind::Function;
    truth.Function = *ReadAnf("1 + x1 + x2x3", 3).Function;
    const TAttackPlan plan = PlanOf(truth);
    EXPECT_EQ(plan.Ranked, (std::vector<int> { 0 }));
    EXPECT_EQ(plan.Rest, (std::vector<int> { 1, 2 }));
    EXPECT_DOUBLE_EQ(CostOf(truth).Attack, 128.0 + 2048.0);
    EXPECT_EQ(CostOf(truth).WholeKeyLog2, 18);
    const TAttackResult result = CorrelationAttack(truth, Keystream(truth, 300));
    EXPECT_EQ(result.Starts, (std::vector<std::uint32_t> { 0x55, 0x13, 0x2A }));
    EXPECT_TRUE(result.Complete);
}

TEST(CorrelationAttack, AFilterGeneratorIsTriedAsAWhole)
{
    for (const TRegisterForm form : { TRegisterForm::Fibonacci, TRegisterForm::Galois }) {
        TCombiner truth;
        truth.Kind = TCombinerKind::Filter;
        truth.Registers = { RegisterOf("x^11 + x^9 + 1", 0x2C5) };
        truth.Registers[0].Form = form;
        truth.FilterCells = { 1, 4, 9 };
        truth.Function = *ReadAnf("x1x2 + x3", 3).Function;
        EXPECT_TRUE(PlanOf(truth).Ranked.empty());
        const TAttackResult result = CorrelationAttack(truth, Keystream(truth, 200));
        EXPECT_EQ(result.Starts, (std::vector<std::uint32_t> { 0x2C5 }));
        EXPECT_TRUE(result.Complete);
    }
}

TEST(CorrelationAttack, TooFewBitsRankAWrongStartFirst)
{
    const TCombiner shape = Geffe({ "x^7 + x^6 + 1", "x^9 + x^5 + 1", "x^10 + x^7 + 1" }, { 1, 1, 1 });
    const TSuccessCount few = SuccessRate(shape, 12, 20, 7);
    const TSuccessCount many = SuccessRate(shape, 300, 20, 7);
    EXPECT_EQ(few.Runs, 20);
    EXPECT_LT(few.Successes, 10);
    EXPECT_EQ(many.Successes, 20);
}

TEST(CorrelationAttack, StopsWhenCancelledAndCountsItsTrials)
{
    const TCombiner truth
        = Geffe({ "x^13 + x^4 + x^3 + x + 1", "x^15 + x^14 + 1", "x^17 + x^14 + 1" }, { 1, 2, 3 });
    const std::vector<std::uint8_t> bits = Keystream(truth, 2000);
    TAttackProgress whole;
    CorrelationAttack(truth, bits, &whole);
    // Both ranked registers in full, and the selector until it was found.
    EXPECT_GE(whole.Done.load(), (1u << 15) + (1u << 17) - 2);
    EXPECT_LE(double(whole.Done.load()), CostOf(truth).Attack);

    TAttackProgress cancelled;
    cancelled.Cancel = true;
    const TAttackResult result = CorrelationAttack(truth, bits, &cancelled);
    EXPECT_TRUE(result.Cancelled);
    EXPECT_FALSE(result.Complete);
    EXPECT_LE(cancelled.Done.load(), 4096u);
}

} // namespace
