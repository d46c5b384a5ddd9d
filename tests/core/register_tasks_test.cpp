#include "core/berlekamp_massey.h"
#include "core/correlation_attack.h"
#include "core/register_tasks.h"

#include <gtest/gtest.h>

namespace {

std::string PolynomialOfRecurrence(const TLinearRecurrence& reg)
{
    TGf2Polynomial c = 0;
    for (std::size_t i = 0; i < reg.Coefficients.size(); ++i)
        c |= TGf2Polynomial(reg.Coefficients[i]) << i;
    return PolynomialString(c);
}

TEST(FindTapsTask, BerlekampMasseyOnTheBitsGivenSolvesIt)
{
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        const TTapsTask task = TapsTaskOf(seed);
        ASSERT_GE(task.Cells, 4);
        ASSERT_LE(task.Cells, 8);
        ASSERT_EQ(task.Bits.size(), 2 * std::size_t(task.Cells));
        EXPECT_TRUE(FactsOf(ConnectionPolynomial(task.Cells, task.Taps)).Primitive);
        const TLinearRecurrence found = BerlekampMassey(task.Bits);
        ASSERT_EQ(found.L, task.Cells) << seed;
        EXPECT_EQ(CheckFindTaps(task, PolynomialOfRecurrence(found), std::to_string(task.Start)), TVerdict::Right)
            << seed;
    }
}

TEST(FindTapsTask, AnswersAreJudged)
{
    const TTapsTask task = TapsTaskOf(12345);
    const std::string right = PolynomialString(ConnectionPolynomial(task.Cells, task.Taps));
    const std::string start = std::to_string(task.Start);
    EXPECT_EQ(TapsTaskOf(12345).Bits, task.Bits); // the same task on every copy
    EXPECT_EQ(CheckFindTaps(task, right, "$" + [&] {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%X", task.Start);
        return std::string(hex);
    }()),
        TVerdict::Right);
    EXPECT_EQ(CheckFindTaps(task, right, std::to_string(task.Start ^ 1)), TVerdict::Wrong);
    EXPECT_EQ(CheckFindTaps(task, "x^" + std::to_string(task.Cells + 1) + " + 1", start), TVerdict::Wrong);
    EXPECT_EQ(CheckFindTaps(task, "x^" + std::to_string(task.Cells), start), TVerdict::Wrong);
    EXPECT_EQ(CheckFindTaps(task, "x^3 +", start), TVerdict::Unreadable);
    EXPECT_EQ(CheckFindTaps(task, right, "семь"), TVerdict::Unreadable);
}

TEST(FindCorrelatedTask, OnlyTheRegisterAskedForLeaksAndTheAttackFindsItsStart)
{
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        const TCorrelatedTask task = CorrelatedTaskOf(seed);
        ASSERT_EQ(task.Keystream.size(), kCorrelatedTaskBits);
        const TAttackPlan plan = PlanOf(task.Combiner);
        ASSERT_EQ(plan.Ranked, (std::vector<int> { task.Correlated - 1 })) << seed;
        const TAttackResult result = CorrelationAttack(task.Combiner, task.Keystream);
        const std::uint32_t found = result.Rankings.front().Best.front().Start;
        EXPECT_EQ(CheckFindCorrelated(task, std::to_string(task.Correlated), std::to_string(found)), TVerdict::Right)
            << seed;
    }
}

TEST(FindCorrelatedTask, AnswersAreJudged)
{
    const TCorrelatedTask task = CorrelatedTaskOf(99);
    const std::string start = std::to_string(task.Combiner.Registers[std::size_t(task.Correlated - 1)].State);
    const std::string other = std::to_string(task.Correlated % 3 + 1);
    EXPECT_EQ(CheckFindCorrelated(task, " " + std::to_string(task.Correlated) + " ", start), TVerdict::Right);
    EXPECT_EQ(CheckFindCorrelated(task, other, start), TVerdict::Wrong);
    EXPECT_EQ(CheckFindCorrelated(task, std::to_string(task.Correlated), "0"), TVerdict::Wrong);
    EXPECT_EQ(CheckFindCorrelated(task, "4", start), TVerdict::Unreadable);
    EXPECT_EQ(CheckFindCorrelated(task, "1", ""), TVerdict::Unreadable);
}

} // namespace
