#pragma once

#include "core/lesson_file.h"
#include "net/datagram_format.h"
#include "net/datagram_tap.h"

#include <QDateTime>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// One student as the teacher's copy heard of him: by name and his key
// (signed results), or by name and address (unsigned ones). A name is
// pinned to the first key it is heard with; a result under another key,
// or unsigned, for a pinned name makes a row of its own in conflict, and
// the pinned row stays as it was. Without a pinned key a name heard from
// two addresses makes two rows, both in conflict. Rows are never merged,
// since one of them may be someone else using the name. A student of the
// class list not heard from has a row without address.
struct TRollRow {
    std::string Name; // Windows-1251, as it travelled
    TIPv4 Address = 0; // the last result's
    TResultSeal Seal = TResultSeal::Unsigned; // Signed: by Key
    TPublicKey Key {};
    int Solved = 0;
    int Points = 0;
    int Checks = 0; // results taken
    QDateTime LastHeard;
    bool Conflict = false;
    bool Missed = false; // a task's last check was refused for missing bits
};

// What became of a result.
enum class TResultFate : unsigned char {
    Taken,
    UnknownLesson, // no lesson of this roll has its id
    NoSuchTask,
    TooManyPoints, // more than the task is worth, or points without a right answer
    Forged, // a signature that does not hold
    NoRoom, // a new name beyond the rows there are room for
    NotJudgedHere, // a result of a test, which only this copy's own judging gives
};

// Where a result comes from: over the link from a student's copy, or from
// this copy's judging of a test's answers.
enum class TResultOrigin : unsigned char {
    Received,
    JudgedHere,
};

// The class's results at the teacher's copy, apart from the window. It
// takes results only of its lessons, for their tasks and within what each
// is worth; a task counts once, with the best of its checks, so a
// student's points never exceed his lessons'.
class TClassRoll final {
public:
    // Rows for names heard that are not on the class list (all of them
    // without a list); further names are counted apart.
    static constexpr std::size_t kMaxStrangers = 200;
    // Names of those left out kept to be shown.
    static constexpr std::size_t kCrowdedNamesShown = 10;

    // A lesson whose results are taken from now on; the same lesson sent
    // again with tasks added replaces it.
    void AddLesson(const TLesson& lesson);
    const std::vector<TLesson>& Lessons() const { return m_lessons; }
    // The lesson of this id, or null.
    const TLesson* Lesson(std::uint32_t id) const { return LessonOf(id); }

    // The names (Windows-1251) that have a row from the start, in order;
    // rows of others heard stay after them.
    void SetListed(const std::vector<std::string>& names);

    // A test's results count only as this copy judged them: a student's
    // own claim for a test is refused.
    TResultFate Take(TEndpoint from, TResultReport result, const QDateTime& at,
        TResultOrigin origin = TResultOrigin::Received);

    // The key a name was first heard with (or approved), or null.
    const TPublicKey* PinnedKey(const std::string& name) const;
    // Pins row's name to row's key (a student with a new copy): that row
    // is then the name's own and the others in conflict. False for a row
    // of an unsigned result.
    bool ApproveKey(std::size_t row);

    // Listed students first, then others in the order first heard.
    const std::vector<TRollRow>& Rows() const { return m_rows; }
    // One column per task of every lesson, in the order lessons were added.
    std::size_t TaskColumns() const { return m_columns.size(); }
    const TLesson& LessonOfColumn(std::size_t column) const { return m_lessons[m_columns[column].first]; }
    std::size_t TaskOfColumn(std::size_t column) const { return m_columns[column].second; }
    // The points row r holds in a task column; -1 when no result came.
    int TaskPoints(std::size_t row, std::size_t column) const;
    bool TaskSolved(std::size_t row, std::size_t column) const;

    // Results refused (of every fate but Taken and NoRoom).
    std::uint64_t Refused() const { return m_refused; }
    // Names heard that found no room, and the first of them.
    std::size_t Crowded() const { return m_crowded.size(); }
    const std::vector<std::string>& CrowdedNames() const { return m_crowdedShown; }

    // Forgets the results; the lessons, the list and the pinned keys stay.
    void Clear();

private:
    struct TMark {
        bool Right = false;
        int Points = 0; // the best try's
        bool Missed = false;
    };
    using TTaskKey = std::pair<std::uint32_t, int>; // lesson id, task 1..
    const TLesson* LessonOf(std::uint32_t id) const;
    void Recount(std::size_t row);
    // The row of this name the result belongs to, or m_rows.size().
    std::size_t RowOf(TEndpoint from, const TResultReport& result) const;
    // Whether a result from this sender may be the name's own.
    bool Owned(const TResultReport& result) const;
    void MarkConflicts(const std::string& name);

    std::vector<TLesson> m_lessons;
    std::vector<std::pair<std::size_t, std::size_t>> m_columns; // lesson index, task index
    std::vector<std::string> m_listed;
    std::vector<TRollRow> m_rows;
    std::vector<std::map<TTaskKey, TMark>> m_marks; // beside m_rows
    std::size_t m_strangers = 0;
    std::uint64_t m_refused = 0;
    std::map<std::string, bool> m_crowded; // bounded by kMaxCrowdedKept
    std::vector<std::string> m_crowdedShown;
    std::map<std::string, TPublicKey> m_pinned; // bounded by kMaxPinned
};
