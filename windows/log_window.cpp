#include "windows/log_window.h"

#include "windows/memo.h"

#include <QDateTime>
#include <QLocale>
#include <QPlainTextEdit>

namespace {

// Removes the time-zone fields ("t" outside quotes) and the blanks that
// went with them.
QString WithoutTimeZone(const QString& format)
{
    QString result;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t'))
            continue;
        result += c;
    }
    return result.simplified();
}

} // namespace

QString LogByteLine(std::uint8_t b)
{
    return QStringLiteral("#%1").arg(unsigned(b), 2, 16, QLatin1Char('0')).toUpper();
}

QString TimeFormatWithSeconds(const QLocale& locale)
{
    return WithoutTimeZone(locale.timeFormat(QLocale::LongFormat));
}

QString ChatEntryHeading(const QDateTime& moment, const QLocale& locale, const QString& word)
{
    QString heading = locale.toString(moment.date(), QLocale::ShortFormat);
    const QTime time = moment.time();
    if (time.hour() != 0 || time.minute() != 0 || time.second() != 0)
        heading += QLatin1Char(' ') + locale.toString(time, TimeFormatWithSeconds(locale));
    return heading + word;
}

TLogWindow::TLogWindow(const QString& caption, QSize outerSize, bool verticalScrollBar, QWidget* parent)
    : QDockWidget(caption, parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);

    auto* client = new QWidget;
    setupUi(client);
    Memo1->setVerticalScrollBarPolicy(verticalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    Memo1->setAccessibleName(caption);
    setWidget(client);
    setFocusProxy(Memo1);
    resize(outerSize);
}

// Edits the end of the document only, so a busy log stays cheap; a long
// line (a chat message) goes in blocks, so adding it lays out no more than
// the rows in view.
void TLogWindow::AddLogLine(const QString& line)
{
    MemoAddLine(Memo1, line);
    // Counted after the line went in: a chat message holding line breaks
    // adds several lines at once, and all of them count.
    MemoKeepFirstAndLastLines(Memo1, kMaxLinesBeforeRemoval);
}
