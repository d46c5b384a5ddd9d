#pragma once

#include <QString>
#include <stdexcept>

// The error every layer raises: it carries the text that the standard
// error report shows to the user.
class TAppError : public std::runtime_error {
public:
    explicit TAppError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    const QString& Message() const noexcept { return m_message; }

private:
    QString m_message;
};

// The user-facing text of any exception: the message of a TAppError, the
// UTF-8 text of what() otherwise.
QString ErrorText(const std::exception& error);
