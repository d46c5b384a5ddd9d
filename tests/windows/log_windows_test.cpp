#include "common/win1251.h"
#include "windows/logOutputDeScrembler.h"
#include "windows/logOutputScrembler.h"
#include "windows/logchat.h"
#include "windows/loginputScrembler.h"
#include "windows/memo.h"

#include "common/text_box.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QLayout>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// The last line ends with a break too, so more text can be joined on directly: Lines(2, 2) is
// "L2\r\nL3\r\n".
QString Lines(int first, int count)
{
    QString text;
    for (int i = first; i < first + count; ++i)
        text += QStringLiteral("L%1\r\n").arg(i);
    return text;
}

// Splitting leaves an empty string after the final break, and only that one is dropped. An empty
// line that was logged therefore still counts: "a\r\n\r\n" gives "a" and "", while an empty box
// gives no lines.
QStringList BoxLines(const TLogWindow& log)
{
    QStringList lines = MemoText(log.Memo1).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// Small values are padded to two digits, so 10 gives "#0A" and not "#A".
TEST(LogByteLine, IsHashAndTwoUpperCaseHexDigits)
{
    const std::pair<std::uint8_t, const char*> cases[]
        = { { 0, "#00" }, { 10, "#0A" }, { 13, "#0D" }, { 65, "#41" }, { 171, "#AB" }, { 255, "#FF" } };
    for (const auto& [byte, line] : cases)
        EXPECT_EQ(LogByteLine(byte), QLatin1String(line)) << int(byte);
}

// With 101 lines, L0 to L100, the new line pushes out L1. What remains is L0, the 99 lines L2 to
// L100 and the new one, 101 again. With 100 lines there is still room, so nothing goes.
TEST(LogLineRule, KeepsTheFirstLineAndAtMost101)
{
    struct Case {
        const char* name;
        QString before;
        QString after;
    };
    const Case cases[] = {
        { "empty box", QString(), QStringLiteral("new\r\n") },
        { "100 lines take one more without removal", Lines(0, 100),
            Lines(0, 100) + QStringLiteral("new\r\n") },
        { "101 lines lose the second", Lines(0, 101),
            QStringLiteral("L0\r\n") + Lines(2, 99) + QStringLiteral("new\r\n") },
        // The user typed into the box: no final break, so the line follows one.
        { "text without a final break", QStringLiteral("typed"), QStringLiteral("typed\r\nnew") },
    };
    for (const Case& c : cases) {
        // A new window for each case keeps lines from carrying over. SetMemoText puts the starting
        // text in at once, which leaves AddLogLine as the single step under test.
        TForm_LogOutPutScrembler log;
        SetMemoText(log.Memo1, c.before);
        log.AddLogLine(QStringLiteral("new"));
        const QString after = MemoText(log.Memo1);
        EXPECT_EQ(after, c.after) << c.name;
        EXPECT_LE(TextBox::LineCount(after), 101) << c.name;
    }
}

// After 300 bytes the log holds the first line and the last 100, written for i = 200 to 299. The
// cast wraps the counter past 255: 299 becomes 43, so the last line is "#2B".
TEST(LogLineRule, AWindowStaysAt101LinesNewestLast)
{
    TForm_LogimputScrembler log;
    for (int i = 0; i < 300; ++i)
        log.LogByte(static_cast<std::uint8_t>(i));
    const QStringList lines = BoxLines(log);
    ASSERT_EQ(lines.size(), 101);
    EXPECT_EQ(lines.front(), QStringLiteral("#00"));
    EXPECT_EQ(lines[1], LogByteLine(static_cast<std::uint8_t>(200)));
    EXPECT_EQ(lines.back(), LogByteLine(static_cast<std::uint8_t>(299)));
}

// The 250 milliseconds must not show up in the heading, in either locale.
TEST(ChatEntryHeading, DateAndTimeInTheLocaleThenTheWord)
{
    const QDateTime moment(QDate(2024, 3, 7), QTime(14, 5, 9, 250));
    const QString word = QStringLiteral(" Поступило:");
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    const QLocale american(QLocale::English, QLocale::UnitedStates);

    EXPECT_EQ(ChatEntryHeading(moment, russian, word), QStringLiteral("07.03.2024 14:05:09 Поступило:"));
    // The American date is taken from QLocale, because its short form depends on Qt's locale data.
    // The time is spelled out: a 12-hour clock with seconds, so 14:05:09 must read 2:05:09 and end
    // in PM.
    const QString us = ChatEntryHeading(moment, american, word);
    EXPECT_TRUE(
        us.startsWith(american.toString(moment.date(), QLocale::ShortFormat) + QStringLiteral(" 2:05:09")))
        << us.toStdString();
    EXPECT_TRUE(us.endsWith(QStringLiteral("PM") + word)) << us.toStdString();
    // The word begins with its own space, so a heading that added another would show two in a row.
    EXPECT_FALSE(us.contains(QStringLiteral("  "))) << us.toStdString();
}

// Midnight is judged by whole seconds: 00:00:00.999 still leaves the time out, while 00:00:01
// shows it in full.
TEST(ChatEntryHeading, AtExactlyMidnightIsTheDateAlone)
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    const QString word = QStringLiteral(" Отправленно:");
    EXPECT_EQ(ChatEntryHeading(QDateTime(QDate(2024, 3, 7), QTime(0, 0, 0, 999)), russian, word),
        QStringLiteral("07.03.2024 Отправленно:"));
    EXPECT_EQ(ChatEntryHeading(QDateTime(QDate(2024, 3, 7), QTime(0, 0, 1)), russian, word),
        QStringLiteral("07.03.2024 00:00:01 Отправленно:"));
}

// In Qt's time formats "t" stands for the time zone. The trimmed check catches a space left at the
// end of the format, which would double with the space that begins the heading's word.
TEST(ChatEntryHeading, EveryLocaleTimeFormatHasSecondsAndNoZone)
{
    for (const QLocale& locale : { QLocale(QLocale::Russian, QLocale::Russia),
             QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany),
             QLocale(QLocale::Chinese, QLocale::China), QLocale(QLocale::Korean, QLocale::SouthKorea) }) {
        const QString format = TimeFormatWithSeconds(locale);
        EXPECT_TRUE(format.contains(QLatin1Char('s'))) << format.toStdString();
        EXPECT_FALSE(format.contains(QLatin1Char('t'))) << format.toStdString();
        EXPECT_EQ(format, format.trimmed()) << format.toStdString();
    }
}

class ChatLog : public ::testing::Test {
protected:
    TForm_log_chat log;
};

// The log takes Windows-1251 bytes, hence ToWin1251 for the Russian text, and must show the same
// letters again. Each message adds two lines, so two messages make four.
TEST_F(ChatLog, AnEntryIsAHeadingLineAndTheCipherLine)
{
    log.LogSent(ToWin1251(QStringLiteral("Шифр")));
    log.LogReceived("abc");
    const QStringList lines = BoxLines(log);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" Отправленно:"))) << lines[0].toStdString();
    EXPECT_FALSE(lines[0].endsWith(QStringLiteral("  Отправленно:")));
    EXPECT_EQ(lines[1], QStringLiteral("Шифр"));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(" Поступило:"))) << lines[2].toStdString();
    EXPECT_EQ(lines[3], QStringLiteral("abc"));
}

// The text ends in two breaks, one closing the heading and one closing the empty line. LineCount
// must give 2, or empty messages would slip past the limit.
TEST_F(ChatLog, AnEmptyMessageLogsAnEmptyLineThatCounts)
{
    log.LogReceived("");
    const QString text = MemoText(log.Memo1);
    EXPECT_TRUE(text.endsWith(QStringLiteral(" Поступило:\r\n\r\n"))) << text.toStdString();
    EXPECT_EQ(TextBox::LineCount(text), 2);
}

TEST_F(ChatLog, AnEntryInto100LinesRemovesTheSecondLineOnlyBeforeTheDataLine)
{
    for (int i = 0; i < 100; ++i)
        log.AddLogLine(QStringLiteral("L%1").arg(i));
    log.LogSent("data");
    const QStringList lines = BoxLines(log);
    ASSERT_EQ(lines.size(), 101);
    EXPECT_EQ(lines[0], QStringLiteral("L0"));
    EXPECT_EQ(lines[1], QStringLiteral("L2"));
    EXPECT_TRUE(lines[99].endsWith(QStringLiteral(" Отправленно:")));
    EXPECT_EQ(lines[100], QStringLiteral("data"));
}

TEST_F(ChatLog, AWrappedLineCountsAsOneLine)
{
    // Narrow enough for 200 letters to wrap over several rows. If rows were counted instead of
    // lines, these 100 lines would already overfill the log.
    log.resize(120, 303);
    for (int i = 0; i < 100; ++i)
        log.AddLogLine(QString(200, QLatin1Char('w')));
    log.AddLogLine(QStringLiteral("last"));
    EXPECT_EQ(BoxLines(log).size(), 101);
}

// A received message holding line breaks adds several lines at once; the
// log still keeps its first line and at most 101, the newest last.
TEST_F(ChatLog, MessagesHoldingLineBreaksKeepTheLogAt101Lines)
{
    // Each entry adds three lines, a heading and two empty ones, so 60 entries come to 180.
    // Removing just one line for each added text would let the log grow past 101.
    for (int i = 0; i < 60; ++i)
        log.LogReceived("\n");
    EXPECT_EQ(BoxLines(log).size(), 101);
    // One message longer than the whole log: 250 empty lines, then "last". The very first heading
    // survives, and the 99 lines between it and "last" are all empty.
    log.LogReceived(std::string(250, '\n') + "last");
    const QStringList lines = BoxLines(log);
    ASSERT_EQ(lines.size(), 101);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" Поступило:"))) << lines[0].toStdString();
    EXPECT_EQ(lines[100], QStringLiteral("last"));
    EXPECT_TRUE(lines[1].isEmpty());
}

TEST_F(ChatLog, EveryControlByteShowsAsOneCharacterAndOnlyCrLfBreakLines)
{
    // The length 12 is given because the zero byte would otherwise end the string. The literal is
    // split so that "b" and "c" are not read as further hex digits of the escapes before them.
    // Codes below 32 show as U+2400 plus the code, and 0x7F as U+2421.
    log.LogReceived(std::string("a\x00"
                                "b\x01\x1F\x7F"
                                "c\r\nd\ne",
        12));
    const QStringList lines = BoxLines(log);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1], QString::fromUtf16(u"a\u2400b\u2401\u241F\u2421c"));
    EXPECT_EQ(lines[2], QStringLiteral("d"));
    EXPECT_EQ(lines[3], QStringLiteral("e"));
}

// A long line (a chat message up to a datagram's size) is held in short
// blocks, so that adding and showing it lays out no more than the rows in
// view; the box gives and copies it whole and counts it as one line.
TEST(LongLines, AreHeldInShortBlocksAndGivenWhole)
{
    const QString emoji = QString::fromUtf16(u"\U0001F600");
    const struct {
        const char* name;
        QString line;
    } lines[] = {
        { "no blanks, a datagram's size", QString(65504, QLatin1Char('L')) },
        { "words", QStringLiteral("word ").repeated(3000) },
        { "Cyrillic", QStringLiteral("Привет, как дела? ").repeated(400) },
        { "surrogate pairs on every boundary", QLatin1Char('x') + emoji.repeated(1500) },
        { "exactly one block", QString(1000, QLatin1Char('e')) },
        { "one more", QString(1001, QLatin1Char('o')) },
    };
    for (const auto& c : lines) {
        TLongLineMemo memo;
        TForm_log_chat log;
        MemoAddLine(&memo, QStringLiteral("first"));
        MemoAddLine(&memo, c.line);
        log.AddLogLine(QStringLiteral("first"));
        log.AddLogLine(c.line);
        for (QPlainTextEdit* box : { static_cast<QPlainTextEdit*>(&memo), static_cast<QPlainTextEdit*>(log.Memo1) }) {
            EXPECT_EQ(MemoText(box), QStringLiteral("first\r\n") + c.line + QStringLiteral("\r\n")) << c.name;
            for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
                ASSERT_LE(block.text().size(), 1000) << c.name;
                ASSERT_FALSE(!block.text().isEmpty() && block.text().front().isLowSurrogate()) << c.name;
            }
            box->selectAll();
            box->copy();
            EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("first\n") + c.line + QLatin1Char('\n'))
                << c.name;
        }
        EXPECT_EQ(memo.document()->blockCount() > 3, c.line.size() > 1000) << c.name;
        MemoKeepLastLines(&memo, 1);
        EXPECT_EQ(MemoText(&memo), c.line + QStringLiteral("\r\n")) << c.name;
    }
}

// The log's rule counts a line held in blocks as one line, and removes it
// whole.
TEST(LongLines, CountAsOneLineInTheLogsRule)
{
    TForm_log_chat log;
    log.AddLogLine(QStringLiteral("first"));
    for (int i = 0; i < 120; ++i)
        log.AddLogLine(QString::number(i) + QLatin1Char(' ') + QString(3000, QLatin1Char('w')));
    const QStringList lines = BoxLines(log);
    ASSERT_EQ(lines.size(), 101);
    EXPECT_EQ(lines[0], QStringLiteral("first"));
    EXPECT_EQ(lines[1], QStringLiteral("20 ") + QString(3000, QLatin1Char('w')));
    EXPECT_EQ(lines[100], QStringLiteral("119 ") + QString(3000, QLatin1Char('w')));
}

// The windows are checked as constructed, before they are shown. They would delete themselves on
// close, but none is closed here, so the unique_ptr stays the sole owner.
TEST(LogWindows, CaptionsSizesScrollBarsAndTheirBox)
{
    struct Case {
        std::unique_ptr<TLogWindow> window;
        QString caption;
        QSize size;
        Qt::ScrollBarPolicy vertical;
    };
    Case cases[] = {
        { std::make_unique<TForm_LogimputScrembler>(), QStringLiteral("Ввод потока данных в скремблер"),
            QSize(167, 196), Qt::ScrollBarAlwaysOn },
        { std::make_unique<TForm_LogOutPutScrembler>(),
            QStringLiteral("Выход потока данных(шифрованного) из скремблера"), QSize(347, 196),
            Qt::ScrollBarAlwaysOn },
        { std::make_unique<TForm_LogOutPutDeScrembler>(),
            QStringLiteral("Выход потока данных(дешефрованного) из дескремблера"), QSize(535, 196),
            Qt::ScrollBarAlwaysOn },
        { std::make_unique<TForm_log_chat>(), QStringLiteral("Лог гибрид"), QSize(377, 303),
            Qt::ScrollBarAlwaysOff },
    };
    for (const Case& c : cases) {
        const TLogWindow& w = *c.window;
        EXPECT_EQ(w.windowTitle(), c.caption);
        EXPECT_EQ(w.size(), c.size) << c.caption.toStdString();
        EXPECT_TRUE(w.testAttribute(Qt::WA_DeleteOnClose));
        EXPECT_EQ(w.Memo1->verticalScrollBarPolicy(), c.vertical);
        EXPECT_EQ(w.Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(w.Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        EXPECT_FALSE(w.Memo1->isReadOnly());
        EXPECT_TRUE(w.Memo1->toPlainText().isEmpty());
        EXPECT_EQ(w.widget()->layout()->contentsMargins(), QMargins(4, 4, 4, 4));
        EXPECT_EQ(w.font().family(), QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(w.font().pointSize(), 8);
    }
}

} // namespace

namespace {

// The program's lines are no undo steps in any box it writes to, however
// many it writes; what the user types after them can still be undone.
TEST(ProgramEdits, LeaveNoUndoStepsAndTheUsersTypingUndoable)
{
    TForm_LogimputScrembler byteLog;
    TForm_log_chat chatLog;
    QPlainTextEdit appendedTo;
    QPlainTextEdit linesAddedTo;
    struct Case {
        const char* name;
        QPlainTextEdit* memo;
        std::function<void(int)> write;
    };
    // The writers hold the boxes by reference, so the boxes must outlive this list. The last one
    // also trims to 50 lines, because removing lines could leave undo steps just as adding them
    // could.
    const std::vector<Case> cases = {
        { "byte log", byteLog.Memo1, [&](int i) { byteLog.LogByte(static_cast<std::uint8_t>(i)); } },
        { "chat log", chatLog.Memo1, [&](int i) { chatLog.LogReceived(std::to_string(i)); } },
        { "appended text", &appendedTo, [&](int i) { MemoAppend(&appendedTo, QString::number(i)); } },
        { "added lines", &linesAddedTo,
            [&](int i) {
                MemoAddLine(&linesAddedTo, QString::number(i));
                MemoKeepLastLines(&linesAddedTo, 50);
            } },
    };
    for (const Case& c : cases) {
        // 300 writes take both logs well past 101 lines, so the removal of old lines is covered
        // too.
        for (int i = 0; i < 300; ++i)
            c.write(i);
        EXPECT_EQ(c.memo->document()->availableUndoSteps(), 0) << c.name;

        const QString written = MemoText(c.memo);
        // The cursor goes to the end first, so that the typed text follows the program's lines as
        // a user's would. It must form exactly one step, and undoing it must bring back the
        // written text unchanged.
        QTextCursor end(c.memo->document());
        end.movePosition(QTextCursor::End);
        c.memo->setTextCursor(end);
        c.memo->insertPlainText(QStringLiteral("typed"));
        EXPECT_EQ(c.memo->document()->availableUndoSteps(), 1) << c.name;
        c.memo->undo();
        EXPECT_EQ(MemoText(c.memo), written) << c.name;
    }
}

} // namespace
