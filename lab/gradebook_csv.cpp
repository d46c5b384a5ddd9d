#include "lab/gradebook_csv.h"

#include "common/win1251.h"
#include "core/csv_table.h"
#include "lab/task_kind_texts.h"

#include <QCoreApplication>

QString TaskColumnName(const TClassRoll& roll, std::size_t column)
{
    const TLesson& lesson = roll.LessonOfColumn(column);
    const std::size_t task = roll.TaskOfColumn(column);
    QString name = QStringLiteral("%1. %2").arg(task + 1).arg(TaskKindTitle(lesson.Tasks[task].Spec.Kind));
    if (roll.Lessons().size() > 1)
        name = QString::fromStdString(lesson.Title) + QStringLiteral(": ") + name;
    return name;
}

int ListedIndex(const TClassList* list, const std::string& login)
{
    return list ? list->Find(FromWin1251(login).toStdString()) : -1;
}

std::string IsoTime(const QDateTime& time)
{
    if (!time.isValid())
        return {};
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate).toStdString();
}

TGradebook GradebookCsv(const TClassRoll& roll, const TClassList* list, char separator)
{
    TGradebook book;
    TCsvRow header { IdentifierColumn(list ? list->Identifier : TClassIdentifier::Username) };
    for (std::size_t c = 0; c < roll.TaskColumns(); ++c)
        header.push_back(TaskColumnName(roll, c).toStdString());
    header.push_back(QCoreApplication::translate("TForm_class", "Итого").toStdString());
    header.push_back(QCoreApplication::translate("TForm_class", "Последний раз").toStdString());
    book.Csv = CsvLine(header, separator);
    for (std::size_t r = 0; r < roll.Rows().size(); ++r) {
        const TRollRow& row = roll.Rows()[r];
        const QString login = FromWin1251(row.Name);
        const int listed = ListedIndex(list, row.Name);
        if (row.Conflict || (list && listed < 0)) {
            book.LeftOut.push_back(login);
            continue;
        }
        TCsvRow line { list ? list->IdentifierOf(list->Students[static_cast<std::size_t>(listed)])
                            : login.toStdString() };
        for (std::size_t c = 0; c < roll.TaskColumns(); ++c) {
            const int points = roll.TaskPoints(r, c);
            line.push_back(points < 0 ? "-" : std::to_string(points));
        }
        line.push_back(row.Checks == 0 ? "-" : std::to_string(row.Points));
        line.push_back(IsoTime(row.LastHeard));
        book.Csv += CsvLine(line, separator);
    }
    return book;
}
