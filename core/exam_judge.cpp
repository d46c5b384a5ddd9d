#include "core/exam_judge.h"

#include "core/task_kinds.h"

#include <algorithm>
#include <vector>

TExamJudge::TExamJudge(TLesson lesson)
    : m_lesson(std::move(lesson))
{
}

int TExamJudge::TriesLeft(const TTaskSpec& spec, const TProgress& progress) const
{
    return spec.Tries == 0 ? -1 : std::max(0, spec.Tries - progress.Wrong);
}

TExamJudge::TJudgement TExamJudge::Judge(
    const std::string& student, std::size_t task, std::string_view answer, std::string_view answer2)
{
    const TTaskSpec spec = DrawnSpec(m_lesson, task);
    TProgress& progress = m_progress[{ student, task }];
    TJudgement judgement;
    if (progress.Solved) {
        judgement.Verdict = TVerdict::Right;
    } else if (TriesLeft(spec, progress) == 0) {
        judgement.Spent = true;
    } else {
        // The teacher's copy has not what the student received: a chat
        // answer is judged by its hash alone.
        const std::vector<std::uint8_t> bits;
        const std::vector<std::string> chat { std::string(answer) };
        const TCheckInput input { spec, StudentSeed(spec, student), m_lesson.Salt, bits, chat };
        judgement.Verdict = TaskKindRow(spec.Kind).Check(input, answer, answer2);
        if (judgement.Verdict == TVerdict::Right) {
            progress.Solved = true;
            progress.Points = PointsAfter(spec, 0, progress.Wrong);
        } else if (judgement.Verdict != TVerdict::Unreadable) {
            judgement.Verdict = TVerdict::Wrong;
            judgement.Cost = PointsAfter(spec, 0, progress.Wrong) - PointsAfter(spec, 0, progress.Wrong + 1);
            ++progress.Wrong;
        }
    }
    judgement.Points = progress.Points;
    judgement.TriesLeft = TriesLeft(spec, progress);
    return judgement;
}
