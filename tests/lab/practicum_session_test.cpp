#include "core/answer_hash.h"
#include "lab/practicum_session.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A lesson of one find-loss task of three points.
TPracticumSession LossLesson(int tries, int wrongCost)
{
    TLesson lesson;
    lesson.Salt = std::string(kLessonSaltBytes, 'x');
    TTaskSpec spec { TTaskKind::FindLoss, 3, 12345 };
    spec.Tries = tries;
    spec.WrongCost = wrongCost;
    lesson.Tasks.push_back({ spec });
    TPracticumSession session;
    session.SetStudent("s");
    session.Load(lesson);
    return session;
}

std::string WrongPosition(const TPracticumSession& session, int k)
{
    const int right = LossOf(session.SeedOf(0)).Position;
    return std::to_string((right + 1 + k) % 8);
}

} // namespace

// Guessing the eight places one by one costs what the lesson says per wrong
// check, and stops where the tries end.
TEST(PracticumSession, WrongChecksCostWhatTheLessonSaysAndTriesEnd)
{
    struct TCase {
        int tries;
        int wrongCost;
        int wrongFirst; // wrong answers before the right one
        bool solved;
        int points;
    };
    const TCase cases[] = {
        { 0, 0, 5, true, 3 }, // practice as it always was: guessing is free
        { 0, 1, 2, true, 1 },
        { 0, 1, 5, true, 0 }, // never below nothing
        { 0, 2, 1, true, 1 },
        { 3, 1, 2, true, 1 }, // the third try is the right one
        { 2, 0, 2, false, 0 }, // two wrong tries: the right answer is not checked any more
    };
    for (const TCase& c : cases) {
        TPracticumSession session = LossLesson(c.tries, c.wrongCost);
        for (int k = 0; k < c.wrongFirst; ++k)
            EXPECT_EQ(session.Check(0, WrongPosition(session, k)), TVerdict::Wrong);
        if (c.solved) {
            EXPECT_EQ(session.Check(0, "x"), TVerdict::Unreadable) << "an unreadable answer costs nothing";
        }
        const TVerdict last = session.Check(0, std::to_string(LossOf(session.SeedOf(0)).Position));
        EXPECT_EQ(last == TVerdict::Right, c.solved) << c.tries << "/" << c.wrongCost << "/" << c.wrongFirst;
        EXPECT_EQ(session.Progress(0).Solved, c.solved);
        EXPECT_EQ(session.TotalPoints(), c.points);
        EXPECT_EQ(session.Progress(0).Wrong, std::min(c.wrongFirst, c.tries == 0 ? 99 : c.tries));
        if (!c.solved) {
            EXPECT_EQ(session.TriesLeft(0), 0);
        }
    }
}

TEST(PracticumSession, HintsAndWrongChecksTogetherLowerWhatTheTaskIsWorth)
{
    TPracticumSession session = LossLesson(0, 1);
    EXPECT_EQ(session.WorthNow(0), 3);
    EXPECT_TRUE(session.TakeHint(0));
    EXPECT_EQ(session.WorthNow(0), 2);
    EXPECT_EQ(session.Check(0, WrongPosition(session, 0)), TVerdict::Wrong);
    EXPECT_EQ(session.WorthNow(0), 1);
    EXPECT_EQ(session.TriesLeft(0), -1);
    EXPECT_EQ(session.Check(0, std::to_string(LossOf(session.SeedOf(0)).Position)), TVerdict::Right);
    EXPECT_EQ(session.WorthNow(0), 1);
    EXPECT_EQ(session.ReportOf(0).Points, 1);
}
