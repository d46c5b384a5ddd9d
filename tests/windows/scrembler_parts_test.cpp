#include "common/error_report.h"
#include "common/text_box.h"
#include "tests/support/wait.h"
#include "tests/windows/key_typing.h"
#include "windows/char_mask_edit.h"
#include "windows/lamp.h"
#include "windows/memo.h"
#include "windows/memo_rows.h"
#include "windows/scremble_queue.h"
#include "windows/start_reg_edit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// ---------------------------------------------------------------------------
// The lamp.

TEST(Lamp, IsASeventeenPixelCircleLimeWhenLitSilverWhenNot)
{
    TLamp lamp;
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
    field.Editor()->selectAll();
    QTest::keyClicks(field.Editor(), GetParam().Typed);
    EXPECT_EQ(field.Text(), GetParam().Text);
    EXPECT_EQ(field.Value(), GetParam().Value);
}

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
    QTest::keyPress(field.Editor(), Qt::Key_Up);
    EXPECT_EQ(field.Value(), 1);
    EXPECT_TRUE(WaitFor([&] { return field.Value() >= 4; }));
    QTest::keyRelease(field.Editor(), Qt::Key_Up);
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
    field.WriteByte('Q');
    TypeKeys(&field, GetParam().Typed);
    EXPECT_EQ(field.text(), GetParam().Shown);
}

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
    const TErrorSink previous
        = SetErrorSink([&](const QString&, const QString& text) { errors.append(text); });
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new TCharMaskEdit;
    auto* other = new QLineEdit;
    layout->addWidget(field);
    layout->addWidget(other);
    window.show();
    QApplication::setActiveWindow(&window);
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("k"));
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_TRUE(WaitFor([&] { return other->hasFocus(); }));

    field->setFocus();
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->ReadByte(), ' ');
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_TRUE(WaitFor([&] { return !errors.isEmpty(); }));
    EXPECT_EQ(errors, QStringList { WithFullStop(TCharMaskEdit::kRefusal) });
    EXPECT_TRUE(field->hasFocus());

    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(field->text(), QStringLiteral("k"));
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_TRUE(WaitFor([&] { return other->hasFocus(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(errors.size(), 1);
    SetErrorSink(previous);
}

// ---------------------------------------------------------------------------
// The request queue.

TEST(ScrembleQueue, LineIsItsCharactersShownThenACarriageReturnNotShown)
{
    EXPECT_EQ(LineRequest("AB"), (TScrembleRequest { { 'A', true }, { 'B', true }, { 13, false } }));
    EXPECT_EQ(LineRequest(""), (TScrembleRequest { { 13, false } }));
    EXPECT_EQ(CharRequest(' '), (TScrembleRequest { { ' ', false } }));
}

TEST(ScrembleQueue, RequestsDuringARunWaitAndRunInOrder)
{
    TScrembleQueue queue;
    EXPECT_TRUE(queue.Add(LineRequest("A")));
    EXPECT_EQ(queue.Next()->Byte, 'A');
    EXPECT_FALSE(queue.Add(CharRequest('x')));
    EXPECT_FALSE(queue.Add(LineRequest("B")));
    std::string order;
    while (auto item = queue.Next())
        order += static_cast<char>(item->Byte);
    EXPECT_EQ(order, "\rxB\r");
    EXPECT_FALSE(queue.Running());
    EXPECT_TRUE(queue.Add(CharRequest('y')));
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
        memo.resize(297, 89);
        memo.show();
    }
    QPlainTextEdit memo;
};

TEST_F(MemoRows, WrappedLinesCountOncePerRow)
{
    SetMemoText(&memo, QStringLiteral("a\r\nb\r\n"));
    EXPECT_EQ(MemoRowCount(&memo), 2);
    SetMemoText(&memo, QString());
    EXPECT_EQ(MemoRowCount(&memo), 0);
    SetMemoText(&memo, QStringLiteral("a\r\n") + QString(300, QLatin1Char('w')));
    EXPECT_GT(MemoRowCount(&memo), 3);
}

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
