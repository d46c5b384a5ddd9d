#include "lab/class_roll.h"

#include <algorithm>

namespace {

// Names left out that are told apart when counted; a flood of names beyond
// them is counted once more each time it repeats one of them or not.
constexpr std::size_t kMaxCrowdedKept = 10000;
// Names whose keys are kept across "Очистить": a class over many lessons.
constexpr std::size_t kMaxPinned = 10000;

} // namespace

void TClassRoll::AddLesson(const TLesson& lesson)
{
    auto same = std::find_if(m_lessons.begin(), m_lessons.end(), [&](const TLesson& l) { return l.Id() == lesson.Id(); });
    if (same == m_lessons.end())
        m_lessons.push_back(lesson);
    else if (same->Tasks.size() <= lesson.Tasks.size())
        *same = lesson; // sent again with tasks added
    else
        return;
    m_columns.clear();
    for (std::size_t l = 0; l < m_lessons.size(); ++l)
        for (std::size_t t = 0; t < m_lessons[l].Tasks.size(); ++t)
            m_columns.emplace_back(l, t);
}

const TLesson* TClassRoll::LessonOf(std::uint32_t id) const
{
    for (const TLesson& lesson : m_lessons)
        if (lesson.Id() == id)
            return &lesson;
    return nullptr;
}

void TClassRoll::SetListed(const std::vector<std::string>& names)
{
    m_listed = names;
    std::vector<TRollRow> rows;
    std::vector<std::map<TTaskKey, TMark>> marks;
    std::vector<char> placed(m_rows.size(), 0);
    m_strangers = 0;
    for (const std::string& name : m_listed) {
        bool heard = false;
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            if (!placed[i] && m_rows[i].Name == name) {
                rows.push_back(m_rows[i]);
                marks.push_back(m_marks[i]);
                placed[i] = 1;
                m_strangers += heard ? 1 : 0;
                heard = true;
            }
        if (!heard) {
            TRollRow row;
            row.Name = name;
            rows.push_back(std::move(row));
            marks.emplace_back();
        }
    }
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (!placed[i] && m_rows[i].Checks > 0 && m_strangers < kMaxStrangers) {
            rows.push_back(m_rows[i]);
            marks.push_back(m_marks[i]);
            ++m_strangers;
        }
    m_rows = std::move(rows);
    m_marks = std::move(marks);
}

TResultFate TClassRoll::Take(TEndpoint from, TResultReport result, const QDateTime& at, TResultOrigin origin)
{
    const TLesson* lesson = LessonOf(result.LessonId);
    TResultFate fate = TResultFate::Taken;
    if (!lesson)
        fate = TResultFate::UnknownLesson;
    else if (lesson->Mode == TLessonMode::TestTeacher && origin != TResultOrigin::JudgedHere)
        fate = TResultFate::NotJudgedHere;
    else if (result.Task < 1 || static_cast<std::size_t>(result.Task) > lesson->Tasks.size())
        fate = TResultFate::NoSuchTask;
    else if (result.Points < 0 || result.Points > lesson->Tasks[static_cast<std::size_t>(result.Task) - 1].Spec.Points
        || (!result.Right && result.Points != 0))
        fate = TResultFate::TooManyPoints;
    else if (result.Seal == TResultSeal::Forged)
        fate = TResultFate::Forged;
    if (fate != TResultFate::Taken) {
        ++m_refused;
        return fate;
    }
    // What this copy judged belongs to the name's own row, whatever key the
    // name was first heard with.
    if (origin == TResultOrigin::JudgedHere) {
        if (const TPublicKey* pinned = PinnedKey(result.Name)) {
            result.Seal = TResultSeal::Signed;
            result.Key = *pinned;
        }
    }

    std::size_t i = RowOf(from, result);
    if (i == m_rows.size()) {
        // A listed student heard for the first time takes his waiting row.
        const bool owned = Owned(result);
        std::size_t waiting = 0;
        while (owned && waiting < m_rows.size() && !(m_rows[waiting].Name == result.Name && m_rows[waiting].Checks == 0))
            ++waiting;
        if (owned && waiting < m_rows.size()) {
            i = waiting;
        } else {
            // Rows beyond one per listed name count against the bound, so
            // a flood of keys or addresses under a listed name is one too.
            const bool listed = std::find(m_listed.begin(), m_listed.end(), result.Name) != m_listed.end();
            const bool named = std::any_of(
                m_rows.begin(), m_rows.end(), [&](const TRollRow& row) { return row.Name == result.Name; });
            const bool stranger = !listed || named;
            if (stranger && m_strangers >= kMaxStrangers) {
                if (m_crowded.size() < kMaxCrowdedKept && m_crowded.emplace(result.Name, true).second
                    && m_crowdedShown.size() < kCrowdedNamesShown)
                    m_crowdedShown.push_back(result.Name);
                return TResultFate::NoRoom;
            }
            if (stranger)
                ++m_strangers;
            TRollRow row;
            row.Name = result.Name;
            m_rows.push_back(std::move(row));
            m_marks.emplace_back();
        }
        m_rows[i].Seal = result.Seal;
        m_rows[i].Key = result.Key;
    }
    m_rows[i].Address = from.Address;
    if (result.Seal == TResultSeal::Signed && !PinnedKey(result.Name) && m_pinned.size() < kMaxPinned)
        m_pinned.emplace(result.Name, result.Key);
    TMark& mark = m_marks[i][{ result.LessonId, result.Task }];
    if (!mark.Right) {
        mark.Right = result.Right;
        mark.Missed = result.Missed && !result.Right;
    }
    mark.Points = std::max(mark.Points, result.Points);
    TRollRow& row = m_rows[i];
    ++row.Checks;
    row.LastHeard = at;
    Recount(i);
    MarkConflicts(result.Name);
    return TResultFate::Taken;
}

std::size_t TClassRoll::RowOf(TEndpoint from, const TResultReport& result) const
{
    const bool sealed = result.Seal == TResultSeal::Signed;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const TRollRow& row = m_rows[i];
        if (row.Name != result.Name || row.Checks == 0 || row.Seal != result.Seal)
            continue;
        if (sealed ? row.Key == result.Key : row.Address == from.Address)
            return i;
    }
    return m_rows.size();
}

bool TClassRoll::Owned(const TResultReport& result) const
{
    const TPublicKey* pinned = PinnedKey(result.Name);
    return !pinned || (result.Seal == TResultSeal::Signed && *pinned == result.Key);
}

void TClassRoll::MarkConflicts(const std::string& name)
{
    const TPublicKey* pinned = PinnedKey(name);
    int heard = 0;
    for (const TRollRow& row : m_rows)
        heard += row.Name == name && row.Checks > 0 ? 1 : 0;
    for (TRollRow& row : m_rows) {
        if (row.Name != name || row.Checks == 0)
            continue;
        if (pinned)
            row.Conflict = !(row.Seal == TResultSeal::Signed && row.Key == *pinned);
        else
            row.Conflict = heard > 1;
    }
}

const TPublicKey* TClassRoll::PinnedKey(const std::string& name) const
{
    const auto pinned = m_pinned.find(name);
    return pinned == m_pinned.end() ? nullptr : &pinned->second;
}

bool TClassRoll::ApproveKey(std::size_t row)
{
    const TRollRow& chosen = m_rows.at(row);
    if (chosen.Seal != TResultSeal::Signed)
        return false;
    m_pinned.insert_or_assign(chosen.Name, chosen.Key);
    MarkConflicts(chosen.Name);
    return true;
}

void TClassRoll::Recount(std::size_t i)
{
    TRollRow& row = m_rows[i];
    row.Solved = 0;
    row.Points = 0;
    row.Missed = false;
    for (const auto& [task, mark] : m_marks[i]) {
        row.Solved += mark.Right ? 1 : 0;
        row.Points += mark.Points;
        row.Missed = row.Missed || mark.Missed;
    }
}

int TClassRoll::TaskPoints(std::size_t row, std::size_t column) const
{
    const auto& marks = m_marks.at(row);
    const auto mark = marks.find({ LessonOfColumn(column).Id(), static_cast<int>(TaskOfColumn(column)) + 1 });
    return mark == marks.end() ? -1 : mark->second.Points;
}

bool TClassRoll::TaskSolved(std::size_t row, std::size_t column) const
{
    const auto& marks = m_marks.at(row);
    const auto mark = marks.find({ LessonOfColumn(column).Id(), static_cast<int>(TaskOfColumn(column)) + 1 });
    return mark != marks.end() && mark->second.Right;
}

void TClassRoll::Clear()
{
    m_rows.clear();
    m_marks.clear();
    m_strangers = 0;
    m_refused = 0;
    m_crowded.clear();
    m_crowdedShown.clear();
    SetListed(std::vector<std::string>(m_listed));
}
