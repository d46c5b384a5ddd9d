#pragma once

#include "ui_log_window.h"

#include <QDockWidget>
#include <QString>
#include <cstdint>

class QDateTime;
class QLocale;

// The byte line of a log: "#" and two upper-case hexadecimal digits.
QString LogByteLine(std::uint8_t b);

// The first line of a chat log entry: the local date and time in the
// locale's short formats (the date alone at exactly 00:00:00) followed by
// word, which begins with its blank (" Поступило:", " Отправленно:").
QString ChatEntryHeading(const QDateTime& moment, const QLocale& locale, const QString& word);

// The locale's time format with seconds and without the time zone
// ("HH:mm:ss", "h:mm:ss AP").
QString TimeFormatWithSeconds(const QLocale& locale);

// A dockable log window holding one text box. Lines are added under the
// 100-line rule: above 100 lines the second line goes first, so the first
// line stays and the box never holds more than 101 lines; a line holding
// line breaks takes as many of the oldest after the first as it needs.
// Closing the window destroys it.
class TLogWindow : public QDockWidget, public Ui::TLogWindow {
    Q_OBJECT

public:
    static constexpr int kMaxLinesBeforeRemoval = 100;

    void AddLogLine(const QString& line);

protected:
    TLogWindow(const QString& caption, QSize outerSize, bool verticalScrollBar, QWidget* parent);
};

class TByteLogWindow : public TLogWindow {
    Q_OBJECT

public:
    void LogByte(std::uint8_t b) { AddLogLine(LogByteLine(b)); }

protected:
    using TLogWindow::TLogWindow;
};
