#include "lab/practicum_session.h"

#include "core/mycrypt_cipher.h"
#include "core/task_kinds.h"

#include <algorithm>

void TPracticumSession::Load(TLesson lesson)
{
    m_lesson = std::move(lesson);
    m_loaded = true;
    m_progress.assign(m_lesson.Tasks.size(), {});
    m_bits.clear();
    m_chat.clear();
}

void TPracticumSession::NoteBit(int value)
{
    if (!m_loaded)
        return;
    // Dropping half at once keeps the shifting rare: at 131072 bits the oldest 65536 go, and the
    // next erase comes 65536 bits later.
    if (m_bits.size() == kMaxBits)
        m_bits.erase(m_bits.begin(), m_bits.begin() + kMaxBits / 2);
    m_bits.push_back(static_cast<std::uint8_t>(value & 1));
}

void TPracticumSession::NoteChat(std::string_view cipher)
{
    if (!m_loaded)
        return;
    if (m_chat.size() == kMaxChatLines)
        m_chat.erase(m_chat.begin());
    m_chat.push_back(TMyCrypt::DecryptText(std::string(cipher)));
}

std::uint32_t TPracticumSession::SeedOf(std::size_t task) const
{
    return StudentSeed(DrawnSpec(m_lesson, task), m_student);
}

TVerdict TPracticumSession::Check(std::size_t task, std::string_view answer, std::string_view answer2)
{
    TTaskProgress& progress = m_progress.at(task);
    if (progress.Solved)
        return TVerdict::Right;
    const TTaskSpec& spec = m_lesson.Tasks.at(task).Spec;
    if (TriesLeft(task) == 0)
        return TVerdict::Wrong;
    const TCheckInput input { spec, SeedOf(task), m_lesson.Salt, m_bits, m_chat };
    const TVerdict verdict = TaskKindRow(spec.Kind).Check(input, answer, answer2);
    if (verdict != TVerdict::Unreadable)
        progress.Missed = verdict == TVerdict::NotReceived;
    if (verdict == TVerdict::Right) {
        progress.Solved = true;
        progress.Points = PointsAfter(spec, progress.Hints, progress.Wrong);
    } else if (verdict != TVerdict::Unreadable) {
        ++progress.Wrong;
    }
    return verdict;
}

void TPracticumSession::ApplyVerdict(std::size_t task, const TVerdictReport& verdict)
{
    TTaskProgress& progress = m_progress.at(task);
    const int tries = m_lesson.Tasks.at(task).Spec.Tries;
    switch (verdict.Verdict) {
    case TVerdictKind::Right:
        progress.Solved = true;
        progress.Points = verdict.Points;
        break;
    case TVerdictKind::Wrong:
        ++progress.Wrong;
        break;
    case TVerdictKind::Spent:
        progress.Wrong = std::max(progress.Wrong, tries);
        break;
    case TVerdictKind::Unreadable:
        break;
    }
    // The teacher's count wins where this copy missed a verdict.
    if (tries != 0 && verdict.TriesLeft >= 0 && !progress.Solved)
        progress.Wrong = std::max(progress.Wrong, tries - verdict.TriesLeft);
}

TAnswerReport TPracticumSession::AnswerToSend(
    std::size_t task, std::uint16_t replyPort, std::string answer, std::string answer2) const
{
    return { replyPort, m_lesson.Id(), static_cast<int>(task) + 1, std::move(answer), std::move(answer2), m_student };
}

int TPracticumSession::TriesLeft(std::size_t task) const
{
    const int tries = m_lesson.Tasks.at(task).Spec.Tries;
    if (tries == 0)
        return -1;
    return std::max(0, tries - m_progress.at(task).Wrong);
}

int TPracticumSession::WorthNow(std::size_t task) const
{
    const TTaskProgress& progress = m_progress.at(task);
    return progress.Solved ? progress.Points
                           : PointsAfter(m_lesson.Tasks.at(task).Spec, progress.Hints, progress.Wrong);
}

bool TPracticumSession::TakeHint(std::size_t task)
{
    TTaskProgress& progress = m_progress.at(task);
    if (progress.Solved || progress.Hints >= kHintsPerTask)
        return false;
    ++progress.Hints;
    return true;
}

int TPracticumSession::TotalPoints() const
{
    int total = 0;
    for (const TTaskProgress& progress : m_progress)
        total += progress.Points;
    return total;
}

int TPracticumSession::SolvedCount() const
{
    return static_cast<int>(
        std::count_if(m_progress.begin(), m_progress.end(), [](const auto& p) { return p.Solved; }));
}

TResultReport TPracticumSession::ReportOf(std::size_t task) const
{
    const TTaskProgress& progress = m_progress.at(task);
    return { m_lesson.Id(), static_cast<int>(task) + 1, progress.Solved, progress.Points, m_student,
        !progress.Solved && progress.Missed };
}
