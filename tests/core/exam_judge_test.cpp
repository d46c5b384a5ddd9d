#include "core/answer_hash.h"
#include "core/exam_judge.h"
#include "core/practicum_task.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Answers come as the page sends them, in Windows-1251.
// A test of a register step (5 points, 3 tries, a wrong one costs 2) and a
// chat line (4 points, as many tries as he likes, a wrong one costs 1).
TLesson ExamLesson()
{
    TLesson lesson;
    lesson.Title = "Зачёт";
    lesson.Mode = TLessonMode::TestTeacher;
    lesson.Salt = NewLessonSalt();
    TTaskSpec step { TTaskKind::RegisterStep, 5, 1234 };
    step.EachStudent = true;
    step.Tries = 3;
    step.WrongCost = 2;
    TTaskSpec chat { TTaskKind::ReadChat, 4 };
    chat.AnswerHash = AnswerHash(lesson.Salt, NormalizedChatAnswer("\xCA\xEB\xFE\xF7 42"));
    chat.WrongCost = 1;
    lesson.Tasks = { { step }, { chat } };
    return lesson;
}

// The register step as the student's copy draws it.
std::pair<std::string, std::string> RightStep(const TLesson& lesson, const std::string& student)
{
    const TRegisterStep step = RegisterStepOf(StudentSeed(DrawnSpec(StudentCopyOf(lesson), 0), student));
    std::string next;
    for (int k = 7; k >= 0; --k)
        next += static_cast<char>('0' + ((step.Next >> k) & 1));
    return { std::string(1, static_cast<char>('0' + step.Output)), next };
}

} // namespace

TEST(ExamJudge, ARightAnswerHoldsFullPointsAndAWrongOneCostsWhatTheLessonSays)
{
    const TLesson lesson = ExamLesson();
    TExamJudge judge(lesson);
    const auto [output, next] = RightStep(lesson, "ева");

    const TExamJudge::TJudgement right = judge.Judge("ева", 0, output, next);
    EXPECT_EQ(right.Verdict, TVerdict::Right);
    EXPECT_EQ(right.Points, 5);
    EXPECT_EQ(right.Cost, 0);
    // Right stays right, and counts nothing more.
    EXPECT_EQ(judge.Judge("ева", 0, "x", "y").Points, 5);

    // Another student's own variant: Eva's answer is no answer of his.
    const std::string wrongOutput(1, output == "0" ? '1' : '0');
    const TExamJudge::TJudgement wrong = judge.Judge("пётр", 0, wrongOutput, next);
    EXPECT_EQ(wrong.Verdict, TVerdict::Wrong);
    EXPECT_EQ(wrong.Cost, 2);
    EXPECT_EQ(wrong.Points, 0);
    EXPECT_EQ(wrong.TriesLeft, 2);
    const auto [hisOutput, hisNext] = RightStep(lesson, "пётр");
    const TExamJudge::TJudgement late = judge.Judge("пётр", 0, hisOutput, hisNext);
    EXPECT_EQ(late.Verdict, TVerdict::Right);
    EXPECT_EQ(late.Points, 3);

    // The chat line by its hash alone, case and blanks aside.
    EXPECT_EQ(judge.Judge("ева", 1, "\xEA\xEB\xFE\xF7 41").Cost, 1);
    const TExamJudge::TJudgement chat = judge.Judge("ева", 1, "  \xCA\xCB\xDE\xD7 42 ");
    EXPECT_EQ(chat.Verdict, TVerdict::Right);
    EXPECT_EQ(chat.Points, 3);
    EXPECT_EQ(chat.TriesLeft, -1);
}

TEST(ExamJudge, SpentTriesAreNotCheckedAndAnUnreadableAnswerIsFree)
{
    const TLesson lesson = ExamLesson();
    TExamJudge judge(lesson);
    const TExamJudge::TJudgement unreadable = judge.Judge("ева", 0, "?", "");
    EXPECT_EQ(unreadable.Verdict, TVerdict::Unreadable);
    EXPECT_EQ(unreadable.TriesLeft, 3);
    EXPECT_EQ(unreadable.Cost, 0);
    const auto [output, next] = RightStep(lesson, "ева");
    const std::string wrongOutput(1, output == "0" ? '1' : '0');
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(judge.Judge("ева", 0, wrongOutput, next).Verdict, TVerdict::Wrong);
    const TExamJudge::TJudgement spent = judge.Judge("ева", 0, output, next);
    EXPECT_TRUE(spent.Spent);
    EXPECT_EQ(spent.Points, 0);
    EXPECT_EQ(spent.TriesLeft, 0);
    EXPECT_THROW(judge.Judge("ева", 2, "1"), std::out_of_range);
}
