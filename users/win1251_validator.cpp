#include "users/win1251_validator.h"

#include "common/win1251.h"

TWin1251LineValidator::TWin1251LineValidator(QObject* parent)
    : QValidator(parent)
{
}

QValidator::State TWin1251LineValidator::validate(QString& input, int&) const
{
    for (const QChar c : input) {
        if (c == u'\r' || c == u'\n' || c == QChar(0))
            return Invalid;
    }
    // Checked in place: the input may be a password, of which no copy is made.
    return IsWin1251Text(input) ? Acceptable : Invalid;
}
