/*
 * Keeps one student's score on a lesson, along with the traffic that the checks work on. Load
 * sizes the progress list to the task list, so one 0-based index serves both, and traffic that
 * arrives before the first Load is dropped. Check compares an answer with values drawn from the
 * student's seed or with the stored traffic, and fixes the points at the first right answer; the
 * totals and the report read them from there. Task indexes go through at(), so one out of range
 * throws std::out_of_range.
 */
#include "lab/practicum_session.h"

#include "core/mycrypt_cipher.h"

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
    return StudentSeed(m_lesson.Tasks.at(task).Spec, m_student);
}

TVerdict TPracticumSession::Check(std::size_t task, std::string_view answer, std::string_view answer2)
{
    TTaskProgress& progress = m_progress.at(task);
    if (progress.Solved)
        return TVerdict::Right;
    const TTaskSpec& spec = m_lesson.Tasks.at(task).Spec;
    const std::uint32_t seed = SeedOf(task);
    TVerdict verdict = TVerdict::Wrong;
    switch (spec.Kind) {
    case TTaskKind::RegisterStep:
        verdict = CheckRegisterStep(RegisterStepOf(seed), answer, answer2);
        break;
    case TTaskKind::ByteByHand:
        verdict = CheckHandByte(HandByteOf(seed), spec.Reverse, answer);
        break;
    case TTaskKind::FindStart:
        verdict = CheckFindStart(spec, m_lesson.Salt, m_bits, answer);
        break;
    case TTaskKind::ReadChat:
        verdict = CheckReadChat(spec, m_lesson.Salt, m_chat, answer);
        break;
    case TTaskKind::FindLoss:
        verdict = CheckFindLoss(LossOf(seed), answer);
        break;
    }
    if (verdict == TVerdict::Right) {
        progress.Solved = true;
        // The hints are settled here: TakeHint refuses a solved task, so these points cannot go
        // stale.
        progress.Points = PointsAfterHints(spec.Points, progress.Hints);
    } else if (verdict != TVerdict::Unreadable) {
        // NotReceived counts as a wrong check too.
        ++progress.Wrong;
    }
    return verdict;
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
    // Reports number tasks from 1: index 0 goes out as 1.
    return { m_lesson.Id(), static_cast<int>(task) + 1, progress.Solved, progress.Points, m_student };
}
