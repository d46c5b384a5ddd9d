#pragma once

#include "net/datagram_format.h"
#include "net/datagram_tap.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// One student as the teacher's copy heard of him: by name and address.
// A name heard from two addresses makes two rows, both in conflict: they
// are never merged, since one of them may be someone else using the name.
struct TRollRow {
    std::string Name; // Windows-1251, as it travelled
    TIPv4 Address = 0;
    int Solved = 0;
    int Points = 0;
    int Checks = 0; // results heard
    QDateTime LastHeard;
    bool Conflict = false;
};

// The class's results at the teacher's copy, apart from the window.
class TClassRoll final {
public:
    // One result; the latest of a task counts for it (a solved task's
    // points are those it now holds).
    void Take(TEndpoint from, const TResultReport& result, const QDateTime& at);

    // In the order students were first heard.
    const std::vector<TRollRow>& Rows() const { return m_rows; }
    void Clear();

    // UTF-8, one line per row after the header line; fields with a
    // separator, a quote or a line break are quoted.
    static std::string Csv(const QStringList& header, const std::vector<QStringList>& lines);

private:
    struct TMarks {
        // (lesson, task) → solved and points
        std::map<std::pair<std::uint32_t, int>, std::pair<bool, int>> Tasks;
    };
    std::vector<TRollRow> m_rows;
    std::vector<TMarks> m_marks; // beside m_rows
};
