#include "core/answer_hash.h"
#include "core/berlekamp_massey.h"
#include "core/correlation_attack.h"
#include "core/lesson_file.h"
#include "core/register_tasks.h"
#include "core/task_kinds.h"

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
        EXPECT_EQ(
            CheckFindTaps(task, PolynomialOfRecurrence(found), std::to_string(task.Start)), TVerdict::Right)
            << seed;
    }
}

TEST(FindTapsTask, AnswersAreJudged)
{
    const TTapsTask task = TapsTaskOf(12345);
    const std::string right = PolynomialString(ConnectionPolynomial(task.Cells, task.Taps));
    const std::string start = std::to_string(task.Start);
    EXPECT_EQ(TapsTaskOf(12345).Bits, task.Bits); // the same task on every copy
    EXPECT_EQ(CheckFindTaps(
                  task, right,
                  "$" +
                      [&] {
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
        EXPECT_EQ(CheckFindCorrelated(task, std::to_string(task.Correlated), std::to_string(found)),
            TVerdict::Right)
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

// Both kinds in a lesson file and checked through their rows, with the
// seed each student draws from.
TEST(RegisterTaskKinds, TravelInTheLessonFileAndAreCheckedByTheirRows)
{
    TLesson lesson;
    lesson.Title = "Регистры";
    lesson.Salt = NewLessonSalt();
    lesson.Tasks = { { { TTaskKind::FindTaps, 4, 77, true } }, { { TTaskKind::FindCorrelated, 6, 99 } } };
    const TLesson read = ReadLesson(WriteLesson(lesson));
    ASSERT_EQ(read.Tasks.size(), 2u);
    EXPECT_EQ(read.Tasks[0].Spec.Kind, TTaskKind::FindTaps);
    EXPECT_TRUE(read.Tasks[0].Spec.EachStudent);
    EXPECT_EQ(read.Tasks[1].Spec.Kind, TTaskKind::FindCorrelated);
    EXPECT_EQ(read.Tasks[1].Spec.Seed, 99u);
    EXPECT_EQ(TaskKindRow(TTaskKind::FindTaps).FileName, "find-taps");
    EXPECT_EQ(TaskKindRow(TTaskKind::FindCorrelated).FileName, "find-register");

    const std::vector<std::uint8_t> bits;
    const std::vector<std::string> chat;
    const std::uint32_t seed = StudentSeed(read.Tasks[0].Spec, "ivanov");
    const TTapsTask taps = TapsTaskOf(seed);
    const TCheckInput tapsInput { read.Tasks[0].Spec, seed, lesson.Salt, bits, chat };
    const std::string polynomial = PolynomialString(ConnectionPolynomial(taps.Cells, taps.Taps));
    EXPECT_EQ(TaskKindRow(TTaskKind::FindTaps).Check(tapsInput, polynomial, std::to_string(taps.Start)),
        TVerdict::Right);
    EXPECT_EQ(TaskKindRow(TTaskKind::FindTaps).Check(tapsInput, polynomial, "0"), TVerdict::Wrong);

    const TCorrelatedTask correlated = CorrelatedTaskOf(99);
    const TCheckInput correlatedInput { read.Tasks[1].Spec, 99, lesson.Salt, bits, chat };
    const std::string start
        = std::to_string(correlated.Combiner.Registers[std::size_t(correlated.Correlated - 1)].State);
    EXPECT_EQ(TaskKindRow(TTaskKind::FindCorrelated)
                  .Check(correlatedInput, std::to_string(correlated.Correlated), start),
        TVerdict::Right);
}

} // namespace
