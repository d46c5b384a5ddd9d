/*
 * Logs each chat message as a heading with time and direction, followed by its encrypted bytes as
 * readable characters. Both directions share LogEntry and differ only in the heading's word.
 */
#include "windows/logchat.h"

#include "common/text_box.h"
#include "common/win1251.h"

#include <QDateTime>
#include <QLocale>

TForm_log_chat::TForm_log_chat(QWidget* parent)
    : TLogWindow(tr("Лог гибрид"), QSize(377, 303), false, parent)
{
    setObjectName(QStringLiteral("Form_log_chat"));
}

void TForm_log_chat::LogSent(std::string_view cipher)
{
    LogEntry(tr(" Отправленно:"), cipher);
}

void TForm_log_chat::LogReceived(std::string_view cipher)
{
    LogEntry(tr(" Поступило:"), cipher);
}

// A cipher that contains CR or LF bytes takes several lines, and each counts towards the log's
// limit.
void TForm_log_chat::LogEntry(const QString& word, std::string_view cipher)
{
    AddLogLine(ChatEntryHeading(QDateTime::currentDateTime(), QLocale(), word));
    // Every byte stays one visible character; only CR and LF break lines.
    AddLogLine(TextBox::ShowControlCharacters(FromWin1251(cipher)));
}
