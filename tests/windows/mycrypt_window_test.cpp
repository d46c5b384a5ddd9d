#include "common/text_box.h"
#include "common/win1251.h"
#include "core/mycrypt_cipher.h"
#include "tests/support/key_typing.h"
#include "tests/support/wine_skip.h"
#include "tests/support/workbench_host.h"
#include "windows/memo.h"
#include "windows/mycrypt.h"
#include "windows/mycrypt_text.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// The text the input line starts with. It has 47 characters, and each becomes one byte in
// Windows-1251.
const QString kInitialLine = QStringLiteral("Текст который следует передать в секретном виде");

// The view is given its length, so the zero byte also becomes a character and does not end the
// string.
QString Byte(std::uint8_t b)
{
    const char c = static_cast<char>(b);
    return FromWin1251(std::string_view(&c, 1));
}

// The code expected in Memo_crypt for the plain byte k: its encryption in upper-case hex, without
// padding.
QString Code(std::uint8_t k)
{
    return QString::number(TMyCrypt::EncryptByte(k), 16).toUpper();
}

// The codes are not padded: 5 gives "5" and 16 gives "10". Their length therefore varies, and the
// space put before each code is what keeps them apart.
TEST(MyCryptText, CipherCodeHasNoLeadingZeros)
{
    const struct {
        std::uint8_t e;
        const char* code;
    } cases[] = { { 0, "0" }, { 5, "5" }, { 15, "F" }, { 16, "10" }, { 171, "AB" }, { 255, "FF" } };
    for (const auto& c : cases)
        EXPECT_EQ(MyCryptText::CipherCode(c.e), QLatin1String(c.code)) << int(c.e);
}

// Only CR followed directly by LF stays a line break. A lone CR or LF becomes a symbol, and
// "\n\r", being in the wrong order, gives two symbols. The first case passes its length because of
// the zero byte inside it.
TEST(MyCryptText, ShownMakesEveryControlByteOneVisibleCharacter)
{
    const struct {
        std::string bytes;
        QString shown;
    } cases[] = {
        { std::string("a\0b", 3), QStringLiteral("a\u2400b") },
        { "\x08\x1b\x7f", QStringLiteral("\u2408\u241b\u2421") },
        { "a\r\nb", QStringLiteral("a\r\nb") },
        { "a\rb\nc", QStringLiteral("a\u240db\u240ac") },
        { "\n\r", QStringLiteral("\u240a\u240d") },
        { "\xcf\xf0\xe8", QStringLiteral("При") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(MyCryptText::Shown(c.bytes), c.shown) << c.bytes;
}

// The symbols for CR and LF, and a bare CR, each turn into a full break, while an existing CR LF
// pair stays one. The LF symbol followed by a pair therefore makes two breaks, with an empty line
// between b and c.
TEST(MyCryptText, WritingBackTurnsLoneBreaksIntoLineBreaks)
{
    EXPECT_EQ(MyCryptText::WrittenBack(QStringLiteral("a\u240db\u240a\r\nc\rd")),
        QStringLiteral("a\r\nb\r\n\r\nc\r\nd"));
}

// The crypt text gets a space and the code; the output text gets the character itself. Enter (13)
// is the exception and becomes a line break, while Backspace (8) shows as a symbol and deletes
// nothing.
TEST(MyCryptText, KeyAppendsCodeAndCharacter)
{
    EXPECT_EQ(MyCryptText::CryptAfterKey(QStringLiteral(" 1F"), 'A'), QStringLiteral(" 1F ") + Code('A'));
    EXPECT_EQ(MyCryptText::OutAfterKey(QStringLiteral("x"), 'A'), QStringLiteral("xA"));
    EXPECT_EQ(MyCryptText::OutAfterKey(QStringLiteral("x"), 13), QStringLiteral("x\r\n"));
    EXPECT_EQ(MyCryptText::OutAfterKey(QStringLiteral("x"), 8), QStringLiteral("x\u2408"));
    // A lone CR left by "Передача" breaks the line with the next key.
    EXPECT_EQ(MyCryptText::CryptAfterKey(QStringLiteral("\u240d\r\n"), 'A'),
        QStringLiteral("\r\n\r\n ") + Code('A'));
}

// Out equal to Input shows that decryption undoes encryption for the whole text. The cipher line
// goes through Shown, as its bytes may be control codes.
TEST(MyCryptText, TransferLinesAreTextCipherAndDecryption)
{
    const std::string s = ToWin1251(kInitialLine);
    ASSERT_EQ(s.size(), 47u);
    const MyCryptText::TTransferLines lines = MyCryptText::TransferLines(s);
    EXPECT_EQ(lines.Input, kInitialLine);
    EXPECT_EQ(lines.Out, kInitialLine);
    EXPECT_EQ(lines.Crypt, MyCryptText::Shown(TMyCrypt::EncryptText(s)));
}

// Puts the form into an MDI area larger than its 949 by 438 pixels. The area becomes its parent
// and deletes it, so m_form is a plain pointer.
class MyCryptWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host.Area.resize(1100, 600);
        m_form = new TForm_mycrypt(m_host.Workbench);
        m_host.Area.addSubWindow(m_form);
        m_form->show();
        m_host.Area.activateWindow();
        // Without an active window the form's controls get no focus, and the tests that press keys
        // or follow the focus would fail for that reason alone.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_host.Area));
    }

    QString Input() const { return MemoText(m_form->Memo_input); }
    QString Crypt() const { return MemoText(m_form->Memo_crypt); }
    QString Out() const { return MemoText(m_form->Memo_out); }

    TWorkbenchHost m_host;
    TForm_mycrypt* m_form = nullptr;
};

TEST_F(MyCryptWindow, HasItsControlsWhereTheLayoutPutsThem)
{
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Мой вид шифрации: перестановка битов с хешированием"));
    EXPECT_EQ(m_form->size(), QSize(949, 438));
    const struct {
        QWidget* control;
        QRect geometry;
    } boxes[] = {
        { m_form->Memo_input, QRect(8, 40, 273, 305) },
        { m_form->Memo_crypt, QRect(312, 40, 284, 305) },
        { m_form->Memo_out, QRect(624, 40, 300, 305) },
        { m_form->Edit_input, QRect(136, 368, 337, 21) },
        { m_form->Button1, QRect(480, 368, 65, 25) },
        { m_form->Button2, QRect(792, 368, 123, 25) },
    };
    for (const auto& b : boxes)
        EXPECT_EQ(b.control->geometry(), b.geometry) << b.control->objectName().toStdString();
    // Labels are checked by position and by a least width only, because the width of their text
    // depends on the font. Each must be wide enough not to cut its text off.
    const struct {
        QLabel* label;
        QPoint topLeft;
        const char16_t* text;
    } labels[] = {
        { m_form->Label1, QPoint(8, 16), u"Данные ввода" },
        { m_form->Label2, QPoint(312, 16), u"Зашифрованные данные:" },
        { m_form->Label3, QPoint(624, 16), u"Дешифрованные данные:" },
        { m_form->Label4, QPoint(8, 368), u"Строка ввода" },
    };
    for (const auto& l : labels) {
        EXPECT_EQ(l.label->pos(), l.topLeft);
        EXPECT_EQ(l.label->text(), QString::fromUtf16(l.text));
        EXPECT_TRUE(l.label->font().bold());
        EXPECT_EQ(l.label->font().pointSize(), 12);
        EXPECT_GE(l.label->width(), l.label->fontMetrics().horizontalAdvance(l.label->text()));
    }
    EXPECT_EQ(m_form->Edit_input->text(), kInitialLine);
    EXPECT_EQ(m_form->Button1->text(), QStringLiteral("Передача"));
    EXPECT_EQ(m_form->Button2->text(), QStringLiteral("Очистить все"));
    EXPECT_TRUE(Input().isEmpty() && Crypt().isEmpty() && Out().isEmpty());
}

// A plain text box normally takes Tab as a character, so this also proves that the three boxes
// pass it on. Each press goes to whichever control has the focus now, so one wrong step shows in
// the following ones too.
TEST_F(MyCryptWindow, TabGoesThroughTheControlsInOrder)
{
    QWidget* const order[] = { m_form->Memo_input, m_form->Memo_crypt, m_form->Memo_out, m_form->Edit_input,
        m_form->Button1, m_form->Button2 };
    EXPECT_TRUE(m_form->Memo_input->hasFocus());
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << i;
    }
    // Tab only moved the focus: nothing was mirrored or typed.
    EXPECT_TRUE(Input().isEmpty() && Crypt().isEmpty() && Out().isEmpty());
}

// Resizing the window moves no control and changes no size: made smaller
// it cuts the controls off at its edge, made large again it shows each
// where it was.
TEST_F(MyCryptWindow, ResizingMovesNoControl)
{
    SKIP_UNDER_WINE(kWineFonts);
    QList<QWidget*> controls = m_form->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QList<QRect> before;
    for (const QWidget* control : controls)
        before << control->geometry();
    ASSERT_GE(controls.size(), 10);
    for (const QSize size : { QSize(500, 250), QSize(1200, 600), QSize(949, 438) }) {
        m_form->resize(size);
        for (qsizetype i = 0; i < controls.size(); ++i)
            EXPECT_EQ(controls[i]->geometry(), before[i]) << controls[i]->objectName().toStdString() << " at "
                                                          << size.width() << "x" << size.height();
    }
    for (const QWidget* control : controls)
        EXPECT_TRUE(m_form->widget()->rect().contains(control->geometry())) << control->objectName().toStdString();
}

// Enter here must not act as a click on Button1, which would add a line to each box.
TEST_F(MyCryptWindow, EnterInTheInputLinePressesNothing)
{
    m_form->Edit_input->setFocus();
    QTest::keyClick(m_form->Edit_input, Qt::Key_Return);
    EXPECT_TRUE(Input().isEmpty() && Crypt().isEmpty() && Out().isEmpty());
}

// The encryption of an empty text is empty, so each box gets just the line break that ends every
// transferred line.
TEST_F(MyCryptWindow, TransferOfTheEmptyLineAddsEmptyLines)
{
    m_form->Edit_input->clear();
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
    EXPECT_EQ(Input(), QStringLiteral("\r\n"));
    EXPECT_EQ(Crypt(), QStringLiteral("\r\n"));
    EXPECT_EQ(Out(), QStringLiteral("\r\n"));
}

// The cipher text runs backwards: its first byte is the encryption of the last plain byte. The two
// checks on cipher.front() pin this down, once as shown in the box and once against EncryptByte.
TEST_F(MyCryptWindow, TransferOfTheInitialLineShowsItsCipherBytesReversed)
{
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
    const std::string cipher = TMyCrypt::EncryptText(ToWin1251(kInitialLine));
    EXPECT_EQ(Input(), kInitialLine + QStringLiteral("\r\n"));
    EXPECT_EQ(Out(), kInitialLine + QStringLiteral("\r\n"));
    EXPECT_EQ(Crypt(), MyCryptText::Shown(cipher) + QStringLiteral("\r\n"));
    EXPECT_TRUE(Crypt().startsWith(MyCryptText::Shown(std::string(1, cipher.front()))));
    EXPECT_EQ(
        static_cast<std::uint8_t>(cipher.front()), TMyCrypt::EncryptByte(ToWin1251(kInitialLine).back()));

    // The input line stays, so a second press adds the same lines again.
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
    EXPECT_EQ(Out(), kInitialLine + QStringLiteral("\r\n") + kInitialLine + QStringLiteral("\r\n"));
    EXPECT_EQ(m_form->Edit_input->text(), kInitialLine);
}

TEST_F(MyCryptWindow, TypingAMirrorsItsCodeAndItself)
{
    QTest::keyClick(m_form->Memo_input, 'A');
    EXPECT_EQ(Input(), QStringLiteral("A"));
    EXPECT_EQ(Crypt(), QLatin1Char(' ') + Code(65));
    EXPECT_EQ(Out(), QStringLiteral("A"));
}

// Works back from the wanted code: DecryptByte(e) gives the key whose code is e. So 15 must add "
// F" and 16 must add " 10", whatever keys those turn out to be.
TEST_F(MyCryptWindow, SmallCodesHaveOneDigit)
{
    for (const std::uint8_t e : std::initializer_list<std::uint8_t> { 0, 7, 15, 16 }) {
        const std::uint8_t k = TMyCrypt::DecryptByte(e);
        const QString crypt = Crypt();
        TypeKeys(m_form->Memo_input, Byte(k));
        EXPECT_EQ(Crypt(), crypt + QLatin1Char(' ') + QString::number(e, 16).toUpper()) << int(e);
        EXPECT_TRUE(Out().endsWith(MyCryptText::Shown(std::string(1, char(k))))) << int(e);
    }
}

// Enter is mirrored like any other character, so Memo_crypt gets the code of 13 on the same line,
// without a break.
TEST_F(MyCryptWindow, EnterBreaksTheLineInInputAndOutOnly)
{
    QTest::keyClicks(m_form->Memo_input, QStringLiteral("ab"));
    QTest::keyClick(m_form->Memo_input, Qt::Key_Return);
    EXPECT_EQ(Input(), QStringLiteral("ab\r\n"));
    EXPECT_EQ(Out(), QStringLiteral("ab\r\n"));
    EXPECT_EQ(Crypt(), QStringLiteral(" %1 %2 %3").arg(Code('a'), Code('b'), Code(13)));
}

// Backspace arrives as character 8. The input loses its "b", but the mirror only ever appends
// here, so its code is added and "ab" stays in Memo_out with the symbol behind it.
TEST_F(MyCryptWindow, BackspaceIsMirroredButDeletesOnlyInTheInput)
{
    QTest::keyClicks(m_form->Memo_input, QStringLiteral("ab"));
    QTest::keyClick(m_form->Memo_input, Qt::Key_Backspace);
    EXPECT_EQ(Input(), QStringLiteral("a"));
    EXPECT_EQ(Crypt(), QStringLiteral(" %1 %2 %3").arg(Code('a'), Code('b'), Code(8)));
    EXPECT_EQ(Out(), QStringLiteral("ab\u2408"));
}

// These keys either carry no character or, like Alt+X, are not typed as one, so the other two
// boxes must stay empty.
TEST_F(MyCryptWindow, KeysThatAreNoCharactersMirrorNothing)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        { Qt::Key_Delete, Qt::NoModifier },
        { Qt::Key_Left, Qt::NoModifier },
        { Qt::Key_Home, Qt::NoModifier },
        { Qt::Key_X, Qt::AltModifier },
    };
    for (const auto& k : keys)
        QTest::keyClick(m_form->Memo_input, k.key, k.modifiers);
    EXPECT_TRUE(Crypt().isEmpty() && Out().isEmpty());
}

// In Windows-1251 Ж is 0xC6 and я is 0xFF, so this covers bytes above 127 up to the top of the
// range.
TEST_F(MyCryptWindow, CyrillicKeysAreMirroredAsWin1251Bytes)
{
    TypeKeys(m_form->Memo_input, QStringLiteral("Жя"));
    EXPECT_EQ(Crypt(), QStringLiteral(" %1 %2").arg(Code(0xC6), Code(0xFF)));
    EXPECT_EQ(Out(), QStringLiteral("Жя"));
}

// Pasting changes the input without a key press, so nothing is mirrored. Typing into the other
// boxes edits just them: a lone "x" and a lone "y" prove both points at once.
TEST_F(MyCryptWindow, OnlyKeyPressesIntoTheInputAreMirrored)
{
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    m_form->Memo_input->paste();
    EXPECT_EQ(Input(), QStringLiteral("pasted"));
    QTest::keyClick(m_form->Memo_crypt, 'x');
    QTest::keyClick(m_form->Memo_out, 'y');
    EXPECT_EQ(Crypt(), QStringLiteral("x"));
    EXPECT_EQ(Out(), QStringLiteral("y"));
}

TEST_F(MyCryptWindow, LoneBreakFromTransferBecomesALineBreakWithTheNextKey)
{
    // The plain byte whose encryption is CR.
    m_form->Edit_input->setText(Byte(TMyCrypt::DecryptByte(13)));
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
    EXPECT_EQ(Crypt(), QStringLiteral("\u240d\r\n"));
    // The next key writes back the whole text of the box, not just its own code. The CR symbol
    // becomes a break, the break after it stays, and the code follows on the third line.
    QTest::keyClick(m_form->Memo_input, 'a');
    EXPECT_EQ(Crypt(), QStringLiteral("\r\n\r\n ") + Code('a'));
}

// Typing and a transfer come first, so the boxes hold text from both ways of filling them before
// they are cleared.
TEST_F(MyCryptWindow, ClearAllEmptiesTheBoxesAndKeepsTheInputLine)
{
    QTest::keyClicks(m_form->Memo_input, QStringLiteral("xy"));
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
    QTest::mouseClick(m_form->Button2, Qt::LeftButton);
    EXPECT_TRUE(Input().isEmpty() && Crypt().isEmpty() && Out().isEmpty());
    EXPECT_EQ(m_form->Edit_input->text(), kInitialLine);
}

// The window goes to half the free space, rounded down: in 1200 by 800 that is (1200 - 949) / 2 =
// 125 and (800 - 438) / 2 = 181. One spare pixel gives 0, and an area smaller than the window
// gives 0 as well, never a negative position that would hide the title bar.
TEST(MyCryptPlacement, CentredInTheClientAreaWhenFirstShown)
{
    const struct {
        QSize area;
        QPoint topLeft;
    } cases[] = {
        { QSize(1200, 800), QPoint(125, 181) },
        { QSize(950, 439), QPoint(0, 0) },
        { QSize(600, 300), QPoint(0, 0) },
    };
    TWorkbenchHost host;
    for (const auto& c : cases) {
        QMdiArea area;
        // Without a frame and scroll bars the viewport is exactly as large as the area, which the
        // expected positions rely on; the ASSERT_EQ below confirms it.
        area.setFrameShape(QFrame::NoFrame);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.resize(c.area);
        area.show();
        ASSERT_EQ(area.viewport()->size(), c.area);
        auto* form = new TForm_mycrypt(host.Workbench);
        area.addSubWindow(form);
        form->show();
        EXPECT_EQ(form->pos(), c.topLeft) << c.area.width() << "x" << c.area.height();
        // Only the first showing places the window.
        form->move(10, 20);
        form->hide();
        form->show();
        EXPECT_EQ(form->pos(), QPoint(10, 20));
    }
}

} // namespace
