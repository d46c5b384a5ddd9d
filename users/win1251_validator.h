#pragma once

#include <QValidator>

// Accepts only text that login.psw can hold as typed: one line (no CR, LF
// or byte 0) of characters that Windows-1251 has. A pasted line break
// would otherwise split a name into two lines of the file, and a character
// the code page lacks would turn into "?" and match other passwords.
class TWin1251LineValidator final : public QValidator {
    Q_OBJECT

public:
    explicit TWin1251LineValidator(QObject* parent);

    State validate(QString& input, int& position) const override;
};
