/*
 * Keeps a score per student and turns rows of text into CSV. Take finds or adds the student's row,
 * stores the mark of the task and recounts the totals from all stored marks. m_rows and m_marks
 * share their indexes, so they must grow and be cleared together.
 */
#include "lab/class_roll.h"

void TClassRoll::Take(TEndpoint from, const TResultReport& result, const QDateTime& at)
{
    std::size_t i = 0;
    while (i < m_rows.size() && !(m_rows[i].Name == result.Name && m_rows[i].Address == from.Address))
        ++i;
    if (i == m_rows.size()) {
        TRollRow row;
        row.Name = result.Name;
        row.Address = from.Address;
        m_rows.push_back(std::move(row));
        m_marks.emplace_back();
        // The bound leaves out the new row, which would otherwise be in conflict with itself.
        for (std::size_t k = 0; k + 1 < m_rows.size(); ++k)
            if (m_rows[k].Name == result.Name)
                m_rows[k].Conflict = m_rows.back().Conflict = true;
    }
    TRollRow& row = m_rows[i];
    TMarks& marks = m_marks[i];
    // Replacing the mark and recounting keeps a repeated result from adding up: right for 5
    // points, then wrong, leaves 0.
    marks.Tasks[{ result.LessonId, result.Task }] = { result.Right, result.Right ? result.Points : 0 };
    row.Solved = 0;
    row.Points = 0;
    for (const auto& [task, mark] : marks.Tasks) {
        row.Solved += mark.first ? 1 : 0;
        row.Points += mark.second;
    }
    ++row.Checks;
    row.LastHeard = at;
}

void TClassRoll::Clear()
{
    m_rows.clear();
    m_marks.clear();
}

std::string TClassRoll::Csv(const QStringList& header, const std::vector<QStringList>& lines)
{
    const auto lineOf = [](const QStringList& fields) {
        QStringList out;
        for (QString field : fields) {
            if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"'))
                || field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'))) {
                // Inner quotes are doubled before the outer pair goes on, so a"b becomes "a""b".
                field.replace(QStringLiteral("\""), QStringLiteral("\"\""));
                field = QLatin1Char('"') + field + QLatin1Char('"');
            }
            out << field;
        }
        return out.join(QLatin1Char(',')).toStdString() + "\r\n";
    };
    std::string csv = lineOf(header);
    for (const QStringList& line : lines)
        csv += lineOf(line);
    return csv;
}
