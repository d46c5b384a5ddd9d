#pragma once

#include "core/class_list.h"
#include "lab/class_roll.h"

#include <QString>
#include <string>
#include <vector>

// The name of a task column of the roll: its number and kind, after the
// lesson's title when the roll holds more than one lesson.
QString TaskColumnName(const TClassRoll& roll, std::size_t column);

// The login name (Windows-1251) a roll row belongs to on the class list,
// or -1.
int ListedIndex(const TClassList* list, const std::string& login);

struct TGradebook {
    std::string Csv; // UTF-8
    std::vector<QString> LeftOut; // names not written: in conflict, or without an identifier
};

// The roll as a gradebook import reads it: one identifier column (the
// login as "username", or the class list's own identifier), one column of
// points per task ("-" where none came), the total, and when the student
// was last heard in ISO 8601. Rows in conflict are left out: their name is
// claimed from two addresses.
TGradebook GradebookCsv(const TClassRoll& roll, const TClassList* list, char separator);

// A time as ISO 8601 with its offset from UTC; empty for none.
std::string IsoTime(const QDateTime& time);
