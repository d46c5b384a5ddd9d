/*
 * Checks the small widgets and text helpers of the scrambler windows one at a time, with no link
 * or engine involved: the lamp, the two entry fields, the request queue and the wrapped rows of a
 * text box. The entry fields are driven by synthetic keys and mouse presses and then read back
 * through their own accessors. The row helpers are first tested directly, then used to compare two
 * ways of building the same text: a plain QPlainTextEdit acts as the reference, and the piecewise
 * or box-free version must match it. Such comparisons hold only while both boxes have the same
 * size, since width decides where lines wrap. The error sink and the clipboard are shared by the
 * whole process, so a test that uses them depends on what was put there last.
 */
#include "common/error_report.h"
#include "common/text_box.h"
#include "common/win1251.h"
#include "tests/support/wait.h"
#include "tests/support/key_typing.h"
#include "tests/windows/memo_shown_rows.h"
#include "windows/char_mask_edit.h"
#include "windows/descrambled_text.h"
#include "windows/lamp.h"
#include "windows/memo.h"
#include "windows/memo_rows.h"
#include "windows/scremble_queue.h"
#include "windows/start_reg_edit.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// ---------------------------------------------------------------------------
// The lamp.

TEST(Lamp, IsASeventeenPixelCircleLimeWhenLitSilverWhenNot)
{
    TLamp lamp;
    // Pixel (8, 8) read below is the exact centre of a 17 by 17 square, whose pixels run from 0 to
    // 16, so the smoothed rim cannot affect the colour.
    EXPECT_EQ(lamp.size(), QSize(17, 17));
    EXPECT_FALSE(lamp.Status());
    EXPECT_EQ(lamp.grab().toImage().pixelColor(8, 8), QColor(192, 192, 192));
    lamp.SetStatus(true);
    EXPECT_EQ(lamp.grab().toImage().pixelColor(8, 8), QColor(0, 255, 0));
}

// ---------------------------------------------------------------------------
// The start-value field.

struct TTypingCase {
    QString Typed;
    QString Text;
    int Value;
};

class StartRegTyping : public ::testing::TestWithParam<TTypingCase> { };

TEST_P(StartRegTyping, CropsAndRewritesAfterEveryChange)
{
    TStartRegEdit field;
    field.show();
    // The field starts out holding 0. With it selected the first key replaces it, so the case
    // tests the typed text and not that text added to an old value.
    field.Editor()->selectAll();
    QTest::keyClicks(field.Editor(), GetParam().Typed);
    EXPECT_EQ(field.Text(), GetParam().Text);
    EXPECT_EQ(field.Value(), GetParam().Value);
}

// The 300 case shows that cropping works on the value as it grows: 3 and 30 are in range, and the
// third digit takes it past 255.
INSTANTIATE_TEST_SUITE_P(Cases, StartRegTyping,
    ::testing::Values(TTypingCase { QStringLiteral("12"), QStringLiteral("12"), 12 },
        TTypingCase { QStringLiteral("300"), QStringLiteral("255"), 255 },
        TTypingCase { QStringLiteral("255"), QStringLiteral("255"), 255 },
        TTypingCase { QStringLiteral("007"), QStringLiteral("7"), 7 },
        // Letters and blanks cannot be typed.
        TTypingCase { QStringLiteral("4a b2"), QStringLiteral("42"), 42 },
        // A lone sign is no number and becomes 0.
        TTypingCase { QStringLiteral("-"), QStringLiteral("0"), 0 },
        TTypingCase { QStringLiteral("+9"), QStringLiteral("9"), 9 }));

TEST(StartRegEdit, EmptiedFieldBecomesZero)
{
    TStartRegEdit field;
    field.show();
    field.SetValue(17);
    field.Editor()->selectAll();
    QTest::keyClick(field.Editor(), Qt::Key_Backspace);
    EXPECT_EQ(field.Text(), QStringLiteral("0"));
    EXPECT_EQ(field.Value(), 0);
}

// Six attempts give two signals. Typing 0 over 0 and pressing Down at 0 change nothing; Up gives 1
// and the first signal; SetValue(1) repeats it and is silent; SetValue(900) is cropped to 255 and
// gives the second; Up at 255 has nowhere to go.
TEST(StartRegEdit, ChangedOnlyOnARealChange)
{
    TStartRegEdit field;
    field.show();
    QSignalSpy changed(&field, &TStartRegEdit::Changed);
    field.Editor()->selectAll();
    QTest::keyClicks(field.Editor(), QStringLiteral("0"));
    QTest::keyClick(field.Editor(), Qt::Key_Down);
    QTest::keyClick(field.Editor(), Qt::Key_Up);
    field.SetValue(1);
    field.SetValue(900);
    QTest::keyClick(field.Editor(), Qt::Key_Up);
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed[0][0].toInt(), 1);
    EXPECT_EQ(changed[1][0].toInt(), 255);
}

TEST(StartRegEdit, HeldUpKeyAndButtonRepeat)
{
    TStartRegEdit field;
    field.show();
    // A press without a release keeps the key down. The first step comes at once, and the later
    // ones need the event loop, which WaitFor runs.
    QTest::keyPress(field.Editor(), Qt::Key_Up);
    EXPECT_EQ(field.Value(), 1);
    EXPECT_TRUE(WaitFor([&] { return field.Value() >= 4; }));
    QTest::keyRelease(field.Editor(), Qt::Key_Up);
    // Read after the release, and the exact check after the next press would fail if the key were
    // still repeating. The value is at least 4 here, so the three steps down awaited below end at
    // 1 or more and the lower limit of 0 cannot stop them.
    const int released = field.Value();

    QTest::mousePress(field.DownButton(), Qt::LeftButton);
    EXPECT_EQ(field.Value(), released - 1);
    EXPECT_TRUE(WaitFor([&] { return field.Value() <= released - 3; }));
    QTest::mouseRelease(field.DownButton(), Qt::LeftButton);
    QTest::mouseClick(field.UpButton(), Qt::LeftButton);
    EXPECT_GE(field.Value(), 0);
}

// ---------------------------------------------------------------------------
// The one-character field.

TEST(CharMaskEdit, StartsBlankAndReadsASpace)
{
    TCharMaskEdit field;
    EXPECT_EQ(field.text(), QStringLiteral("_"));
    EXPECT_EQ(field.ReadByte(), ' ');
}

struct TKeyCase {
    QString Typed;
    QString Shown;
};

class CharMaskKeys : public ::testing::TestWithParam<TKeyCase> { };

TEST_P(CharMaskKeys, TakesOneLetterOfTheCodePage)
{
    TCharMaskEdit field;
    field.show();
    // Q is a marker: a refused key must leave it standing, which a blank field could not tell
    // apart from a key that cleared the field.
    field.WriteByte('Q');
    TypeKeys(&field, GetParam().Typed);
    EXPECT_EQ(field.text(), GetParam().Shown);
}

// The bc case shows that a second letter takes the place of the first and is not dropped for want
// of room.
INSTANTIATE_TEST_SUITE_P(Cases, CharMaskKeys,
    ::testing::Values(TKeyCase { QStringLiteral("a"), QStringLiteral("a") },
        TKeyCase { QStringLiteral("Я"), QStringLiteral("Я") },
        TKeyCase { QStringLiteral("ё"), QStringLiteral("ё") },
        TKeyCase { QStringLiteral("bc"), QStringLiteral("c") },
        // Digits, signs, the blank and the blank mark are refused.
        TKeyCase { QStringLiteral("5"), QStringLiteral("Q") },
        TKeyCase { QStringLiteral(" "), QStringLiteral("Q") },
        TKeyCase { QStringLiteral("_"), QStringLiteral("Q") },
        TKeyCase { QStringLiteral("#"), QStringLiteral("Q") },
        // Letters the code page lacks are refused.
        TKeyCase { QStringLiteral("ß"), QStringLiteral("Q") },
        TKeyCase { QStringLiteral("Ω"), QStringLiteral("Q") }));

// Writing from the program skips the filter that typing meets, so the digit 7 is accepted here
// though a typed 5 is refused. The mark itself cannot be stored as a byte: writing an underscore
// reads back as a space, just as writing a space does.
TEST(CharMaskEdit, ProgramWritesAnyByteAndABlankShowsTheMark)
{
    TCharMaskEdit field;
    field.WriteByte(0xC6);
    EXPECT_EQ(field.text(), QStringLiteral("Ж"));
    EXPECT_EQ(field.ReadByte(), 0xC6);
    field.WriteByte('7');
    EXPECT_EQ(field.ReadByte(), '7');
    field.WriteByte(' ');
    EXPECT_EQ(field.text(), QStringLiteral("_"));
    field.WriteByte('_');
    EXPECT_EQ(field.ReadByte(), ' ');
}

TEST(CharMaskEdit, LeavingAnEmptiedFieldIsRefusedAndEscRestores)
{
    QStringList errors;
    // Collects the messages in a list in place of the current sink, which is kept so that it can
    // be put back at the end.
    const TErrorSink previous
        = SetErrorSink([&](const QString&, const QString& text) { errors.append(text); });
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new TCharMaskEdit;
    auto* other = new QLineEdit;
    layout->addWidget(field);
    layout->addWidget(other);
    window.show();
    // A widget has keyboard focus only within the active window, so the hasFocus checks below
    // depend on this.
    QApplication::setActiveWindow(&window);
    field->setFocus();
    // The first visit leaves with a valid letter. That k is the content the field holds when it is
    // entered again, and what Esc must bring back later.
    QTest::keyClicks(field, QStringLiteral("k"));
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_TRUE(WaitFor([&] { return other->hasFocus(); }));

    field->setFocus();
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->ReadByte(), ' ');
    QTest::keyClick(field, Qt::Key_Tab);
    // The refusal is waited for because it may arrive through the event loop, after the Tab key
    // has been handled.
    ASSERT_TRUE(WaitFor([&] { return !errors.isEmpty(); }));
    EXPECT_EQ(errors, QStringList { WithFullStop(TCharMaskEdit::kRefusal) });
    EXPECT_TRUE(field->hasFocus());

    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(field->text(), QStringLiteral("k"));
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_TRUE(WaitFor([&] { return other->hasFocus(); }));
    // Lets pending events run before counting, so that a second refusal queued by the last Tab
    // would show up as an extra message.
    QCoreApplication::processEvents();
    EXPECT_EQ(errors.size(), 1);
    // The collecting sink refers to the local list, so it has to be replaced before that list goes
    // out of scope.
    SetErrorSink(previous);
}

// ---------------------------------------------------------------------------
// The request queue.

TEST(ScrembleQueue, LineIsItsCharactersShownThenACarriageReturnNotShown)
{
    // The second value of an item says whether the character is shown. A single character request
    // is not shown and brings no closing 13, unlike a line.
    EXPECT_EQ(LineRequest("AB"), (TScrembleRequest { { 'A', true }, { 'B', true }, { 13, false } }));
    EXPECT_EQ(LineRequest(""), (TScrembleRequest { { 13, false } }));
    EXPECT_EQ(CharRequest(' '), (TScrembleRequest { { ' ', false } }));
}

// Add returns true when no run is under way, which tells the caller to start one, and false when
// the request merely joins the queue. After A is taken, its line still has 13 to give, so the rest
// comes out as 13, x, B, 13: a waiting request does not cut into the line before it.
TEST(ScrembleQueue, RequestsDuringARunWaitAndRunInOrder)
{
    TScrembleQueue queue;
    EXPECT_TRUE(queue.Add(LineRequest("A")));
    EXPECT_EQ(queue.Next()->Byte, 'A');
    EXPECT_FALSE(queue.Add(CharRequest('x')));
    EXPECT_FALSE(queue.Add(LineRequest("B")));
    std::string order;
    // The call that finds the queue empty also ends the run, which is why Running is false
    // afterwards and the next Add returns true again.
    while (auto item = queue.Next())
        order += static_cast<char>(item->Byte);
    EXPECT_EQ(order, "\rxB\r");
    EXPECT_FALSE(queue.Running());
    EXPECT_TRUE(queue.Add(CharRequest('y')));
    // Clearing drops the waiting y and ends the run too; otherwise the last Add would return false
    // and nobody would start z.
    queue.Clear();
    EXPECT_FALSE(queue.Next());
    EXPECT_TRUE(queue.Add(CharRequest('z')));
}

// ---------------------------------------------------------------------------
// Display rows of a text box.

class MemoRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed width and a shown box give the text a real layout, without which there are no
        // wrapped rows to count.
        memo.resize(297, 89);
        memo.show();
    }
    QPlainTextEdit memo;
};

// A closing line break opens no further row, so two lines with two breaks count 2, and empty text
// counts 0. In the last case the a takes one row, so more than 3 in total means the 300 letters
// fill at least three.
TEST_F(MemoRows, WrappedLinesCountOncePerRow)
{
    SetMemoText(&memo, QStringLiteral("a\r\nb\r\n"));
    EXPECT_EQ(MemoRowCount(&memo), 2);
    SetMemoText(&memo, QString());
    EXPECT_EQ(MemoRowCount(&memo), 0);
    SetMemoText(&memo, QStringLiteral("a\r\n") + QString(300, QLatin1Char('w')));
    EXPECT_GT(MemoRowCount(&memo), 3);
}

// Removing a one-row line takes its line break along, leaving just b. For the wrapped line the
// rest still includes the three characters of the break and b, so being shorter than 300 means
// that more than three letters went.
TEST_F(MemoRows, RemovingTheFirstRowTakesOnlyItsRowOfAWrappedLine)
{
    SetMemoText(&memo, QStringLiteral("a\r\nb"));
    MemoRemoveFirstRow(&memo);
    EXPECT_EQ(MemoText(&memo), QStringLiteral("b"));

    const QString longLine(300, QLatin1Char('w'));
    SetMemoText(&memo, longLine + QStringLiteral("\r\nb"));
    const int rows = MemoRowCount(&memo);
    MemoRemoveFirstRow(&memo);
    EXPECT_EQ(MemoRowCount(&memo), rows - 1);
    const QString rest = MemoText(&memo);
    EXPECT_TRUE(rest.endsWith(QStringLiteral("w\r\nb")));
    EXPECT_LT(rest.size(), longLine.size());
}

} // namespace

namespace {

// ---------------------------------------------------------------------------
// Appending to a long line.

QStringList RowTexts(const QTextBlock& block)
{
    // Line positions in a text layout count from the start of its block, so they can index the
    // block's own text directly.
    QStringList rows;
    const QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i)
        rows.append(block.text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength()));
    return rows;
}

// The rows the box shows, whether a line is one block or one block per row.
QStringList ShownRows(QPlainTextEdit& memo)
{
    QStringList rows;
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next()) {
        // Called for its side effect: the plain text layout lays blocks out lazily, and asking for
        // the rectangle forces it. A block not yet laid out has a line count of 0, and its rows
        // would be missing.
        memo.document()->documentLayout()->blockBoundingRect(block);
        rows += RowTexts(block);
    }
    return rows;
}

class MemoAppending : public ::testing::TestWithParam<QString> { };

// A line appended piece by piece shows the same rows and gives the same
// text as the whole line set at once.
TEST_P(MemoAppending, ShowsAndGivesTheLineAsOneWrappedLine)
{
    const QString line = GetParam();
    TLongLineMemo appended;
    QPlainTextEdit whole;
    for (QPlainTextEdit* memo : { static_cast<QPlainTextEdit*>(&appended), &whole }) {
        memo->resize(281, 73);
        memo->show();
    }
    // The step and the piece length are the same expression and must stay so, or characters would
    // be skipped or doubled. Starting at 0 the pieces are character 0, characters 1 and 2,
    // character 3, characters 4 and 5, so lengths 1 and 2 alternate and row ends fall both between
    // pieces and inside them.
    for (qsizetype i = 0; i < line.size(); i += 1 + i % 3)
        MemoAppend(&appended, line.mid(i, 1 + i % 3));
    SetMemoText(&whole, line);

    EXPECT_EQ(MemoText(&appended), MemoText(&whole));
    EXPECT_EQ(ShownRows(appended), ShownRows(whole));
    // Guards the test itself: with three rows or fewer, little wrapping would be tested, and the
    // copy below needs a third row.
    EXPECT_GT(ShownRows(whole).size(), 3);

    // Copied whole, from inside its first row, and up to inside its third.
    const auto copied = [](QPlainTextEdit& memo, int from, int to) {
        QTextCursor cursor(memo.document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        memo.setTextCursor(cursor);
        memo.copy();
        return QGuiApplication::clipboard()->text();
    };
    // The character count includes the document's final paragraph separator, so one less is the
    // last valid cursor position. The appended box needs its own count, because its blocks per row
    // add separators that the whole line lacks.
    const int all = whole.document()->characterCount() - 1;
    EXPECT_EQ(copied(appended, 0, appended.document()->characterCount() - 1), copied(whole, 0, all));
    // Position 5 lies inside the first row, before the first separator, so it means the same
    // character in both boxes.
    EXPECT_EQ(copied(appended, 5, appended.document()->characterCount() - 1), copied(whole, 5, all));
    // Two characters into its third row: two row separators lie before.
    const int third = appended.document()->findBlockByNumber(2).position() + 2;
    EXPECT_EQ(copied(appended, 0, third), copied(whole, 0, third - 2));
}

QString Repeated(const QString& piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// The pieces differ in where a line may break: 520 letters without a blank break between letters,
// the Cyrillic text breaks at its blanks, the third mixes short words with a very long one, and
// the last has pairs held together by a no-break space.
INSTANTIATE_TEST_SUITE_P(Cases, MemoAppending,
    ::testing::Values(Repeated(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), 20),
        Repeated(QStringLiteral("Привет, как дела? "), 30),
        Repeated(
            QStringLiteral("a bb ccc dddd eeeee ffffffffffffffffffffffffffffffffffffffffffffffffff "), 8),
        Repeated(QStringLiteral("x\u00A0y "), 100)));

// ---------------------------------------------------------------------------
// The descrambler's text apart from its box: the rules the box's own text
// would meet, byte by byte.

// The rules applied to the box itself, one byte at a time, as the box
// would be given them.
void AppendToBox(QPlainTextEdit* memo, std::uint8_t byte)
{
    // Trimming comes before adding, rows first and then characters, so the box may exceed its
    // limits by the newest byte until the next one arrives. With kMaxLines rows nothing is
    // removed, a character may open one more row, and the following byte removes the first.
    if (MemoRowCount(memo) > TDescrambledText::kMaxLines)
        MemoRemoveFirstRow(memo);
    QString text = MemoText(memo);
    if (text.size() > TDescrambledText::kMaxChars)
        text = text.right(TDescrambledText::kMaxChars);
    // A zero byte adds no text, but the trimming above has already run for it and is written back
    // below.
    if (byte != 0)
        text += TextBox::ShowControlCharacters(FromWin1251(std::string(1, static_cast<char>(byte))));
    SetMemoText(memo, text);
}

struct TStreamCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and made of
    // letters and digits.
    const char* Name;
    std::string Bytes;
};

class DescrambledText : public ::testing::TestWithParam<TStreamCase> { };

TEST_P(DescrambledText, MeetsTheRulesOfTheBoxAtEveryByte)
{
    QPlainTextEdit box;
    QPlainTextEdit shown;
    for (QPlainTextEdit* memo : { &box, &shown }) {
        memo->resize(297, 89);
        memo->show();
    }
    // The meter works on the shown box, so that box must have its final size before this point,
    // equal to the reference box, for rows to be counted alike. It is declared before the text
    // that uses it and therefore outlives it.
    TMemoRowMeter meter(&shown);
    TDescrambledText text(meter);
    int checked = 0;
    for (const char c : GetParam().Bytes) {
        AppendToBox(&box, static_cast<std::uint8_t>(c));
        text.Append(static_cast<std::uint8_t>(c));
        // Compared often enough to catch a difference, rarely enough to stay quick.
        if (++checked % 37 == 0 || checked == static_cast<int>(GetParam().Bytes.size())) {
            // The text goes through a box before being compared, so both sides have had their line
            // breaks treated in the same way.
            SetMemoText(&shown, text.Text());
            const QString expected = MemoText(&box);
            const QString got = MemoText(&shown);
            // Finds the first difference for the failure message. If one text is the beginning of
            // the other, it stops at the shorter one's end.
            qsizetype at = 0;
            while (at < std::min(expected.size(), got.size()) && expected[at] == got[at])
                ++at;
            ASSERT_EQ(got, expected) << "after byte " << checked << ", from character " << at << ": "
                                     << got.mid(at, 20).toStdString() << " | "
                                     << expected.mid(at, 20).toStdString();
        }
    }
    EXPECT_LE(MemoRowCount(&shown), TDescrambledText::kMaxLines + 1);
    // A cut between CR and LF leaves a lone LF that the box widens to a
    // pair, one character more than the 1000; then a line break of two.
    EXPECT_LE(text.Text().size(), TDescrambledText::kMaxChars + 3);
}

// The last piece may be cut: 500 bytes of a three-byte piece take 167 copies, 501 bytes, and lose
// the final CR. The piece must not be empty, or the loop would not end.
std::string Stream(const std::string& piece, std::size_t size)
{
    std::string bytes;
    while (bytes.size() < size)
        bytes += piece;
    return bytes.substr(0, size);
}

// CutBetweenCrAndLfThenCr step by step: A and its break are 3 characters, and the box reaches 1001
// at the 998th B. The 999th B first cuts off the A, the closing CR then cuts off the old CR,
// leaving LF and 999 B. The box makes both breaks pairs: 2 + 999 + 2 = 1003. In ControlBytes the
// explicit length of 11 carries the string past its embedded 0, where it would otherwise end after
// the a, and takes in the literal's closing 0.
INSTANTIATE_TEST_SUITE_P(Cases, DescrambledText,
    ::testing::Values(
        // One line past 1000 characters: cut from the front at every byte.
        TStreamCase { "OneLongLine", Stream("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 1400) },
        // Short lines past 100: the first line goes.
        TStreamCase { "ShortLines", Stream("ab\r", 500) },
        // LF, CR LF and CR LF pairs cut in two by the 1000-character rule.
        TStreamCase { "MixedBreaks", Stream("word word\nline\r\nx\r", 1600) },
        // Wrapped lines among short ones: the first row of a wrapped line goes.
        TStreamCase { "WrappedAndShort",
            Stream(std::string(60, 'w') + " " + std::string(70, 'v') + "\r" + "a\rb\rc\rd\re\rf\rg\rh\r",
                2500) },
        // The cut falls between a CR and its LF, then a CR follows: 1003
        // characters, as the box itself holds them (the sequence that once
        // stopped the bit fuzzing).
        TStreamCase { "CutBetweenCrAndLfThenCr", "A\r" + std::string(999, 'B') + "\r" },
        // 0 adds nothing; control bytes and a no-break space are shown.
        TStreamCase { "ControlBytes", Stream(std::string("a\0b\x01\t\xA0 c\x7F\r", 11), 1300) }),
    [](const auto& row) { return std::string(row.param.Name); });

} // namespace
