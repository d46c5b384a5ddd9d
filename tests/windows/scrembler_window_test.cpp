#include "common/error_report.h"
#include "common/text_box.h"
#include "common/win1251.h"
#include "net/datagram_format.h"
#include "net/datagram_tap.h"
#include "tests/support/key_typing.h"
#include "tests/support/wait.h"
#include "tests/support/workbench_host.h"
#include "tests/windows/test_animation_clock.h"
#include "windows/char_mask_edit.h"
#include "windows/lamp.h"
#include "windows/start_reg_edit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkDatagram>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>
#include <gtest/gtest.h>
#include <mutex>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Types line into Edit1 and presses Enter, as the user does.
void TypeLine(TForm_scrembler* form, const QString& line)
{
    form->PageControl1->setCurrentIndex(0);
    form->Edit1->setText(line);
    QTest::keyClick(form->Edit1, Qt::Key_Return);
}

void ClickEnter(TForm_scrembler* form)
{
    form->PageControl1->setCurrentIndex(1);
    QTest::mouseClick(form->Button3, Qt::LeftButton);
}

bool Idle(const QPointer<TForm_scrembler>& form)
{
    return !form || !form->Busy();
}

std::string Bits(std::initializer_list<int> bits)
{
    std::string text;
    for (int bit : bits)
        text += bit ? '1' : '0';
    return text;
}

// Records what the error report would show.
class TErrorCapture final {
public:
    TErrorCapture()
        : m_previous(SetErrorSink([this](const QString&, const QString& text) { Texts.append(text); }))
    {
    }
    ~TErrorCapture() { SetErrorSink(m_previous); }
    QStringList Texts;

private:
    TErrorSink m_previous;
};

// ---------------------------------------------------------------------------
// The bits on the wire, caught by a plain socket in place of the peer.

struct TWireCase {
    int StartValue;
    QString Line;
    std::string Bits; // in sending order, the closing 13 included
};

class ScremblerWire : public ::testing::TestWithParam<TWireCase> { };

TEST_P(ScremblerWire, SendsEveryCipherBitAsOneDatagramInOrder)
{
    const TWireCase& c = GetParam();
    TWorkbenchHost host;
    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress::LocalHost, 0));
    host.Settings.HostPort = peer.localPort();
    QPointer<TForm_scrembler> form = host.OpenScrembler();
    form->JvSpinEdit_Start_Reg->SetValue(c.StartValue);

    TypeLine(form, c.Line);
    ASSERT_TRUE(WaitFor([&] { return Idle(form); }));

    // The last frame's bits may still be leaving from the send thread.
    std::string received;
    const auto take = [&] {
        while (peer.hasPendingDatagrams()) {
            const QByteArray datagram = peer.receiveDatagram().data();
            EXPECT_EQ(datagram.size(), 2);
            EXPECT_TRUE(datagram.startsWith('s'));
            received += datagram.size() == 2 ? datagram[1] : '?';
        }
        return received.size() >= c.Bits.size();
    };
    WaitFor(take);
    EXPECT_EQ(received, c.Bits);
    EXPECT_EQ(MemoText(form->Memo1), c.Line);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScremblerWire,
    ::testing::Values(
        // A and B from register 1: cipher bytes 21 and 6A, then 13 from 14.
        TWireCase { 1, QStringLiteral("AB"),
            Bits({ 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 1, 1, 0, 1, 1, 0, 0, 1, 0, 0, 1 }) },
        // Register 0 adds nothing: the plain bits, least significant first.
        TWireCase { 0, QStringLiteral("A"), Bits({ 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 1, 0, 0, 0, 0 }) },
        // An empty line scrambles only the carriage return.
        TWireCase { 0, QString(), Bits({ 1, 0, 1, 1, 0, 0, 0, 0 }) }));

// ---------------------------------------------------------------------------
// One copy sending to itself: the descrambler follows over real UDP.

class ScremblerSelf : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.OpenScremblerLogs();
        scrembler = host.OpenScrembler();
        descrembler = host.OpenDescrembler();
    }

    QString Descrambled() const { return descrembler ? MemoText(descrembler->Memo1) : QString(); }
    // The box shows its text within a screen frame.
    bool DescramblerShows(const QString& text) const
    {
        return WaitFor([&] { return Descrambled() == text; });
    }

    TWorkbenchHost host;
    QPointer<TForm_scrembler> scrembler;
    QPointer<TForm_descrembler> descrembler;
};

// Animated, every character is seen on its own at the descrambler.
TEST_F(ScremblerSelf, LineArrivesCharacterByCharacterWithEqualStartValues)
{
    scrembler->CheckBox_animation->setChecked(true);
    scrembler->SetAnimationClock(std::make_shared<TTestAnimationClock>());
    scrembler->JvSpinEdit_Start_Reg->SetValue(1);
    descrembler->JvSpinEdit_Start_Reg->SetValue(1);
    QStringList shown;
    QObject::connect(descrembler->Memo1, &QPlainTextEdit::textChanged, descrembler,
        [&] { shown.append(MemoText(descrembler->Memo1)); });

    TypeLine(scrembler, QStringLiteral("AB"));
    ASSERT_TRUE(WaitFor([&] { return Idle(scrembler) && host.BitsDispatched == 24; }));

    EXPECT_EQ(MemoText(scrembler->Memo1), QStringLiteral("AB"));
    shown.removeDuplicates();
    EXPECT_EQ(shown, QStringList({ QStringLiteral("A"), QStringLiteral("AB"), QStringLiteral("AB\r\n") }));
    EXPECT_EQ(host.LogText(host.Registry.Form_LogimputScrembler), QStringLiteral("#41\r\n#42\r\n#0D\r\n"));
    EXPECT_EQ(host.LogText(host.Registry.Form_LogOutPutScrembler), QStringLiteral("#21\r\n#6A\r\n#93\r\n"));
    EXPECT_EQ(host.LogText(host.Registry.Form_LogOutPutDeScrembler), QStringLiteral("#41\r\n#42\r\n#0D\r\n"));
    EXPECT_EQ(host.Scrembler.Reg, host.Descrembler.Reg);
    EXPECT_EQ(host.Descrembler.BitCount, 0);
}

TEST_F(ScremblerSelf, DifferentStartValuesGiveWrongCharacters)
{
    scrembler->JvSpinEdit_Start_Reg->SetValue(1);
    descrembler->JvSpinEdit_Start_Reg->SetValue(2);
    TypeLine(scrembler, QStringLiteral("AB"));
    ASSERT_TRUE(WaitFor([&] { return Idle(scrembler) && host.BitsDispatched == 24; }));

    EXPECT_NE(host.LogText(host.Registry.Form_LogOutPutDeScrembler), QStringLiteral("#41\r\n#42\r\n#0D\r\n"));
    EXPECT_EQ(TextBox::LineCount(host.LogText(host.Registry.Form_LogOutPutDeScrembler)), 3);
}

// Typing the value a start box already shows changes nothing, as the box
// only acts on a change; "Сбросить регистр" repeats the lesson from it.
TEST_F(ScremblerSelf, ResetRegisterRepeatsALessonWithTheValueAlreadyShown)
{
    struct TCase {
        bool Reset;
        QString SecondCipher;
    };
    for (const TCase& c : { TCase { true, QStringLiteral("#21\r\n#6A\r\n#93\r\n") },
             TCase { false, QStringLiteral("#29\r\n#EC\r\n#71\r\n") } }) {
        SCOPED_TRACE(c.Reset);
        scrembler->JvSpinEdit_Start_Reg->SetValue(33);
        descrembler->JvSpinEdit_Start_Reg->SetValue(33);
        scrembler->JvSpinEdit_Start_Reg->SetValue(1);
        descrembler->JvSpinEdit_Start_Reg->SetValue(1);
        const int start = host.BitsDispatched;
        TypeLine(scrembler, QStringLiteral("AB"));
        ASSERT_TRUE(WaitFor([&] { return Idle(scrembler) && host.BitsDispatched == start + 24; }));
        for (TStartRegEdit* box : { scrembler->JvSpinEdit_Start_Reg, descrembler->JvSpinEdit_Start_Reg }) {
            box->Editor()->selectAll();
            TypeKeys(box->Editor(), QStringLiteral("1"));
            QTest::keyClick(box->Editor(), Qt::Key_Tab);
        }
        if (c.Reset) {
            EXPECT_EQ(scrembler->Button_reset_reg->text(), QStringLiteral("Сбросить регистр"));
            QTest::mouseClick(scrembler->Button_reset_reg, Qt::LeftButton);
            QTest::mouseClick(descrembler->Button_reset_reg, Qt::LeftButton);
        }
        const int before = host.BitsDispatched;
        TypeLine(scrembler, QStringLiteral("AB"));
        ASSERT_TRUE(WaitFor([&] { return Idle(scrembler) && host.BitsDispatched == before + 24; }));
        const QString sent = host.LogText(host.Registry.Form_LogOutPutScrembler);
        EXPECT_TRUE(sent.endsWith(QStringLiteral("#21\r\n#6A\r\n#93\r\n") + c.SecondCipher))
            << sent.toStdString();
        const QString received = host.LogText(host.Registry.Form_LogOutPutDeScrembler);
        // Both ends moved on alike, so the text arrives either way.
        EXPECT_TRUE(received.endsWith(QStringLiteral("#41\r\n#42\r\n#0D\r\n#41\r\n#42\r\n#0D\r\n")))
            << received.toStdString();
    }
}

// Bits of a byte cut short (its scrambler closed mid-character) stay in the
// descrambler; "Сбросить регистр" starts the next byte afresh.
TEST_F(ScremblerSelf, ACharacterCutShortIsNamedAndResetRegisterMendsIt)
{
    scrembler->JvSpinEdit_Start_Reg->SetValue(1);
    descrembler->JvSpinEdit_Start_Reg->SetValue(1);
    auto clock = std::make_shared<TTestAnimationClock>();
    scrembler->SetAnimationClock(clock);
    scrembler->CheckBox_animation->setChecked(true);
    using namespace std::chrono;
    clock->At(2 * 800ms + 400ms, [&] { scrembler->close(); });
    TypeLine(scrembler, QStringLiteral("AB"));
    ASSERT_TRUE(WaitFor([&] { return scrembler.isNull() && host.BitsDispatched == 2; }));
    EXPECT_EQ(host.Descrembler.BitCount, 2);
    ASSERT_TRUE(WaitFor([&] { return descrembler->Label_cut_byte->isVisible(); }));
    EXPECT_EQ(descrembler->Label_cut_byte->text(), QStringLiteral("Байт оборван: 2 бит из 8"));

    QTest::mouseClick(descrembler->Button_reset_reg, Qt::LeftButton);
    EXPECT_FALSE(descrembler->Label_cut_byte->isVisible());
    EXPECT_EQ(host.Descrembler.BitCount, 0);
    EXPECT_EQ(host.Descrembler.Reg, 1);
    scrembler = host.OpenScrembler();
    scrembler->JvSpinEdit_Start_Reg->SetValue(1);
    TypeLine(scrembler, QStringLiteral("AB"));
    ASSERT_TRUE(WaitFor([&] { return Idle(scrembler) && host.BitsDispatched == 2 + 24; }));
    EXPECT_TRUE(DescramblerShows(QStringLiteral("AB\r\n"))) << Descrambled().toStdString();
}

TEST_F(ScremblerSelf, EnterOnAFreshFieldScramblesASpace)
{
    ClickEnter(scrembler);
    ASSERT_TRUE(WaitFor([&] { return Idle(scrembler) && host.BitsDispatched == 8; }));
    EXPECT_EQ(host.LogText(host.Registry.Form_LogimputScrembler), QStringLiteral("#20\r\n"));
    EXPECT_TRUE(DescramblerShows(QStringLiteral(" "))) << Descrambled().toStdString();
}

TEST_F(ScremblerSelf, EmptiedFieldIsRefusedOnEnterAndEscRestoresIt)
{
    TErrorCapture errors;
    scrembler->PageControl1->setCurrentIndex(1);
    scrembler->MaskEdit1->setFocus();
    TypeKeys(scrembler->MaskEdit1, QStringLiteral("Ж"));
    ClickEnter(scrembler);
    ASSERT_TRUE(WaitFor([&] { return Idle(scrembler) && host.BitsDispatched == 8; }));
    QTest::keyClick(scrembler->MaskEdit1, Qt::Key_Backspace);
    ClickEnter(scrembler);

    ASSERT_EQ(errors.Texts.size(), 1);
    EXPECT_EQ(errors.Texts[0], WithFullStop(TCharMaskEdit::kRefusal));
    EXPECT_FALSE(scrembler->Busy());
    QTest::keyClick(scrembler->MaskEdit1, Qt::Key_Escape);
    ClickEnter(scrembler);
    ASSERT_TRUE(WaitFor([&] { return Idle(scrembler) && host.BitsDispatched == 16; }));
    EXPECT_EQ(host.LogText(host.Registry.Form_LogimputScrembler), QStringLiteral("#C6\r\n#C6\r\n"));
    EXPECT_TRUE(DescramblerShows(FromWin1251("\xC6\xC6"))) << Descrambled().toStdString();
}

TEST_F(ScremblerSelf, RequestsDuringAByteRunAfterItInOrder)
{
    scrembler->CheckBox_animation->setChecked(true);
    int pauses = 0;
    scrembler->SetPause([&](std::chrono::milliseconds) {
        if (++pauses != 3)
            return;
        // Typing goes on while the first line runs.
        scrembler->Edit1->setText(QStringLiteral("CD"));
        QTest::keyClick(scrembler->Edit1, Qt::Key_Return);
        scrembler->MaskEdit1->WriteByte('Z');
        ClickEnter(scrembler);
    });
    TypeLine(scrembler, QStringLiteral("AB"));
    ASSERT_TRUE(WaitFor([&] { return Idle(scrembler) && host.BitsDispatched == 7 * 8; }));

    EXPECT_EQ(host.LogText(host.Registry.Form_LogimputScrembler),
        QStringLiteral("#41\r\n#42\r\n#0D\r\n#43\r\n#44\r\n#0D\r\n#5A\r\n"));
    EXPECT_EQ(MemoText(scrembler->Memo1), QStringLiteral("ABCD"));
    EXPECT_TRUE(DescramblerShows(QStringLiteral("AB\r\nCD\r\nZ"))) << Descrambled().toStdString();
}

// A character entered while the descrambler shows a received bit runs once
// that dispatch has returned: started inside it, the whole byte would run
// before the descrambler could take any of its bits.
TEST_F(ScremblerSelf, RunAskedForInsideADispatchLetsTheDescramblerFollowBitByBit)
{
    scrembler->CheckBox_animation->setChecked(true);
    scrembler->MaskEdit1->WriteByte('A');
    bool asked = false;
    host.OnBitDispatch = [&] {
        if (!std::exchange(asked, true))
            ClickEnter(scrembler);
    };
    // At each step the bits sent so far reach the descrambler, after the
    // one in whose dispatch the character was entered.
    std::vector<bool> followed;
    scrembler->SetPause([&](std::chrono::milliseconds) {
        const int expected = 1 + static_cast<int>(followed.size());
        const bool stillFollowing = followed.empty() || followed.back();
        followed.push_back(stillFollowing && WaitFor([&] { return host.BitsDispatched >= expected; }, 5000));
    });

    host.Link.SendBit(0);
    ASSERT_TRUE(WaitFor([&] { return asked && Idle(scrembler) && host.BitsDispatched == 1 + 8; }));
    EXPECT_EQ(followed, std::vector<bool>(8, true));
    EXPECT_EQ(host.LogText(host.Registry.Form_LogimputScrembler), QStringLiteral("#41\r\n"));
}

TEST_F(ScremblerSelf, AnimationPausesEightTimesPerCharacter)
{
    scrembler->CheckBox_animation->setChecked(true);
    std::vector<std::chrono::milliseconds> pauses;
    scrembler->SetPause([&](std::chrono::milliseconds pause) { pauses.push_back(pause); });

    scrembler->MaskEdit1->WriteByte('A');
    ClickEnter(scrembler);
    ASSERT_TRUE(WaitFor([&] { return Idle(scrembler); }));
    EXPECT_EQ(pauses, std::vector<std::chrono::milliseconds>(8, 800ms));

    pauses.clear();
    TypeLine(scrembler, QStringLiteral("AB"));
    ASSERT_TRUE(WaitFor([&] { return Idle(scrembler); }));
    EXPECT_EQ(pauses.size(), 3u * 8);

    scrembler->CheckBox_animation->setChecked(false);
    pauses.clear();
    TypeLine(scrembler, QStringLiteral("AB"));
    ASSERT_TRUE(WaitFor([&] { return Idle(scrembler); }));
    EXPECT_TRUE(pauses.empty());
}

// The pause lets the user interface run: a menu opens and takes keys, a
// datagram is dispatched, and still a character takes 8 × 800 ms.
TEST_F(ScremblerSelf, AnimationPauseRunsTheEventLoopForEightTimes800Ms)
{
    auto clock = std::make_shared<TTestAnimationClock>();
    scrembler->SetAnimationClock(clock);
    scrembler->CheckBox_animation->setChecked(true);
    QMenu menu;
    QAction* first = menu.addAction(QStringLiteral("Первое"));
    menu.addAction(QStringLiteral("Второе"));
    bool menuOpen = false;
    std::chrono::milliseconds triggeredAt { -1 };
    QObject::connect(first, &QAction::triggered, &menu, [&] { triggeredAt = clock->Elapsed(); });
    int chatsInPause = 0;
    using namespace std::chrono;
    clock->At(300ms, [&] { menu.popup(QPoint(10, 10)); });
    clock->At(500ms, [&] {
        menuOpen = menu.isVisible();
        QTest::keyClick(&menu, Qt::Key_Down);
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    clock->At(1000ms, [&] { host.Link.SendDatagram(std::string("c\0\0", 3)); });
    // The receive thread is waited for, not raced: the pause's own slices
    // of real time are short.
    clock->At(1400ms, [&] {
        WaitFor([&] { return host.ChatsDispatched == 1; });
        chatsInPause = host.ChatsDispatched;
    });

    scrembler->MaskEdit1->WriteByte('A');
    ClickEnter(scrembler);
    ASSERT_TRUE(WaitFor([&] { return Idle(scrembler); }));

    EXPECT_TRUE(menuOpen);
    EXPECT_EQ(triggeredAt, 600ms);
    EXPECT_EQ(chatsInPause, 1);
    EXPECT_NEAR(static_cast<double>(clock->Elapsed().count()), 8 * 800.0, 8 * 800 * 0.01);
    EXPECT_TRUE(DescramblerShows(QStringLiteral("A"))) << Descrambled().toStdString();
}

// Closing the window in the middle of a pause ends the byte there: no
// further pause, no further bit.
TEST_F(ScremblerSelf, ClosingDuringAPauseEndsTheByteAtOnce)
{
    auto clock = std::make_shared<TTestAnimationClock>();
    scrembler->SetAnimationClock(clock);
    scrembler->CheckBox_animation->setChecked(true);
    using namespace std::chrono;
    clock->At(2 * 800ms + 400ms, [&] { scrembler->close(); });

    TypeLine(scrembler, QStringLiteral("AB"));
    ASSERT_TRUE(WaitFor([&] { return scrembler.isNull(); }));
    host.Link.SendDatagram(std::string("c\0\0", 3));
    ASSERT_TRUE(WaitFor([&] { return host.ChatsDispatched == 1; }));

    EXPECT_EQ(clock->Elapsed(), 2 * 800ms + 400ms);
    EXPECT_EQ(host.BitsDispatched, 2);
    EXPECT_EQ(host.LogText(host.Registry.Form_LogimputScrembler), QStringLiteral("#41\r\n"));
    EXPECT_EQ(host.LogText(host.Registry.Form_LogOutPutScrembler), QString());
}

TEST_F(ScremblerSelf, RandomModeScramblesADrawnCharacterEverySecondAndNever95)
{
    std::vector<int> draws = { 95, 'A' };
    scrembler->SetRandomCode([&] {
        const int code = draws.front();
        if (draws.size() > 1)
            draws.erase(draws.begin());
        return code;
    });
    scrembler->PageControl1->setCurrentIndex(1);
    QTest::mouseClick(scrembler->CheckBox_randomchar, Qt::LeftButton);

    EXPECT_FALSE(scrembler->Memo1->isEnabled());
    EXPECT_TRUE(scrembler->Timer1->isActive());
    EXPECT_EQ(scrembler->Timer1->interval(), 1000);
    bool timerOffDuringByte = true;
    scrembler->CheckBox_animation->setChecked(true);
    scrembler->SetPause(
        [&](std::chrono::milliseconds) { timerOffDuringByte &= !scrembler->Timer1->isActive(); });

    // The drawn 95 is the blank mark, which reads as a space.
    ASSERT_TRUE(
        WaitFor([&] { return TextBox::LineCount(host.LogText(host.Registry.Form_LogimputScrembler)) >= 2; }));
    EXPECT_TRUE(
        host.LogText(host.Registry.Form_LogimputScrembler).startsWith(QStringLiteral("#20\r\n#41\r\n")));
    EXPECT_TRUE(timerOffDuringByte);

    QTest::mouseClick(scrembler->CheckBox_randomchar, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return Idle(scrembler); }));
    EXPECT_TRUE(scrembler->Memo1->isEnabled());
    EXPECT_FALSE(scrembler->Timer1->isActive());
}

TEST(ScremblerRandom, DrawnCodesStayWithin32To254AndNeverRead95)
{
    TWorkbenchHost host;
    QPointer<TForm_scrembler> form = host.OpenScrembler();
    std::vector<int> seen;
    for (int i = 0; i < 300; ++i) {
        form->Timer1Timer();
        seen.push_back(form->MaskEdit1->ReadByte());
    }
    ASSERT_TRUE(WaitFor([&] { return Idle(form); }, 60000));
    EXPECT_GE(*std::min_element(seen.begin(), seen.end()), 32);
    EXPECT_LE(*std::max_element(seen.begin(), seen.end()), 254);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 95), 0);
}

// What the user types into the descrambler's box stays, in its place among
// the received characters, also when a character waits for its frame.
TEST_F(ScremblerSelf, UsersTypingIntoTheDescramblerStaysInPlace)
{
    descrembler->AppendText('A');
    ASSERT_TRUE(DescramblerShows(QStringLiteral("A")));
    descrembler->Memo1->setFocus();
    descrembler->Memo1->moveCursor(QTextCursor::End);
    QTest::keyClicks(descrembler->Memo1, QStringLiteral("x"));
    descrembler->AppendText('B');
    descrembler->AppendText('C');
    QTest::keyClicks(descrembler->Memo1, QStringLiteral("y"));
    descrembler->AppendText('D');
    EXPECT_TRUE(DescramblerShows(QStringLiteral("AxBCyD"))) << Descrambled().toStdString();
}

// The lamps of the descrambler after one received bit, over a few
// registers: XOR1's line input shows the received bit, XOR2's lamps agree.
TEST_F(ScremblerSelf, DescramblerLampsShowTheReceivedStep)
{
    for (const int start : { 0, 0x20, 0x40, 0x60, 0x95, 0xFF }) {
        for (const int bit : { 0, 1 }) {
            descrembler->JvSpinEdit_Start_Reg->SetValue(start == 0 ? 1 : 0);
            descrembler->JvSpinEdit_Start_Reg->SetValue(start);
            descrembler->ReceiveBit(bit);
            const auto fb = FeedbackOf(static_cast<std::uint8_t>(start));
            SCOPED_TRACE(testing::Message() << "start " << start << " bit " << bit);
            EXPECT_EQ(descrembler->JvLED_sXOR1_In1->Status(), bit == 1);
            EXPECT_EQ(descrembler->JvLED_sXOR1_In2->Status(), fb == 1);
            EXPECT_EQ(descrembler->JvLED_sXOR_out->Status(), (bit ^ fb) == 1);
            EXPECT_EQ(descrembler->JvLED_sXOR2_out->Status(), fb == 1);
            EXPECT_EQ(
                descrembler->JvLED_sXOR2_In1->Status() != descrembler->JvLED_sXOR2_In2->Status(), fb == 1);
            for (int i = 0; i < 8; ++i)
                EXPECT_EQ(descrembler->JvLED_r[i]->Status(), ((host.Descrembler.Reg >> i) & 1) == 1);
        }
    }
}

// The scrambler's lamps at every step of a byte (seen from the pause).
TEST_F(ScremblerSelf, ScramblerLampsShowEveryStep)
{
    scrembler->CheckBox_animation->setChecked(true);
    int steps = 0;
    scrembler->SetPause([&](std::chrono::milliseconds) {
        ++steps;
        const TScremblerEngine& e = host.Scrembler;
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(scrembler->JvLED_i[k]->Status(), ((e.Data >> k) & 1) == 1);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(scrembler->JvLED_r[i]->Status(), ((e.Reg >> i) & 1) == 1);
        EXPECT_EQ(scrembler->JvLED_sXOR1_In1->Status(), (e.Data & 1) == 1);
        EXPECT_EQ(scrembler->JvLED_sXOR1_In2->Status(), e.FeedbackBit == 1);
        EXPECT_EQ(scrembler->JvLED_sXOR_out->Status(), e.OutBit == 1);
        EXPECT_EQ(scrembler->JvLED_sXOR2_out->Status(), e.FeedbackBit == 1);
        EXPECT_EQ(scrembler->JvLED_sXOR2_In1->Status(), ((e.Reg >> 6) & 1) == 1);
        EXPECT_EQ(scrembler->JvLED_sXOR2_In2->Status(), ((e.Reg >> 5) & 1) == 1);
    });
    scrembler->JvSpinEdit_Start_Reg->SetValue(0x5B);
    scrembler->MaskEdit1->WriteByte(0xA7);
    ClickEnter(scrembler);
    ASSERT_TRUE(WaitFor([&] { return Idle(scrembler); }));
    EXPECT_EQ(steps, 8);
    // After the byte XOR2's lamps still agree with its output.
    EXPECT_EQ(scrembler->JvLED_sXOR2_In1->Status() != scrembler->JvLED_sXOR2_In2->Status(),
        scrembler->JvLED_sXOR2_out->Status());
}

// The bit datagrams as they leave, in order, seen by a tap on the link
// (on the send thread for the bits of a frame).
class TSentBits final : public TDatagramTap {
public:
    void Sent(TEndpoint, TEndpoint, std::string_view datagram) override
    {
        const std::lock_guard lock(m_mutex);
        if (const std::optional<int> bit = BitOf(datagram))
            m_wire += static_cast<char>('0' + *bit);
    }
    void Received(TEndpoint, TEndpoint, std::string_view, bool) override { }

    std::string Wire() const
    {
        const std::lock_guard lock(m_mutex);
        return m_wire;
    }
    void Clear()
    {
        const std::lock_guard lock(m_mutex);
        m_wire.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::string m_wire;
};

// Animated, each bit leaves at its own step, before the next step shows;
// unanimated, the bits that leave together with their frame's still leave
// one datagram each, in order.
TEST_F(ScremblerSelf, EachBitLeavesAtItsStepAnimatedAndInOrderWithItsFrameOtherwise)
{
    const auto sent = std::make_shared<TSentBits>();
    host.Link.AddTap(sent);
    scrembler->JvSpinEdit_Start_Reg->SetValue(1);
    descrembler->JvSpinEdit_Start_Reg->SetValue(1);

    scrembler->CheckBox_animation->setChecked(true);
    std::vector<std::size_t> sentAtPause;
    scrembler->SetPause([&](std::chrono::milliseconds) { sentAtPause.push_back(sent->Wire().size()); });
    TypeLine(scrembler, QStringLiteral("A"));
    ASSERT_TRUE(WaitFor([&] { return Idle(scrembler); }));
    ASSERT_EQ(sentAtPause.size(), 16u);
    for (std::size_t step = 0; step < sentAtPause.size(); ++step)
        EXPECT_EQ(sentAtPause[step], step) << step;
    // A from register 1 is 21, then 13.
    EXPECT_EQ(sent->Wire().substr(0, 8), Bits({ 1, 0, 0, 0, 0, 1, 0, 0 }));

    scrembler->CheckBox_animation->setChecked(false);
    scrembler->SetPause(nullptr);
    sent->Clear();
    QString line;
    for (int i = 0; i < 3000; ++i)
        line += QChar(u'a' + i % 26);
    TypeLine(scrembler, line);
    ASSERT_TRUE(WaitFor([&] { return Idle(scrembler); }, 120000));
    EXPECT_TRUE(WaitFor([&] { return sent->Wire().size() == (3000u + 1) * 8; })) << sent->Wire().size();
    ASSERT_TRUE(WaitFor([&] { return host.BitsDispatched == 16 + (3000 + 1) * 8; }));
    EXPECT_TRUE(WaitFor([&] { return Descrambled().endsWith(line.right(900) + QStringLiteral("\r\n")); }))
        << Descrambled().toStdString();
    EXPECT_EQ(host.Link.DroppedDatagrams(), 0u);
}

// What the scrambler keeps of a long line sent is bounded as the
// descrambler's box is: its latest characters, whole rows of them.
TEST_F(ScremblerSelf, KeepsTheLatestCharactersOfTheTextSent)
{
    QString line;
    for (int i = 0; i < 5000; ++i)
        line += QChar(u'A' + i % 26);
    TypeLine(scrembler, line);
    ASSERT_TRUE(WaitFor([&] { return Idle(scrembler); }, 120000));
    const QString kept = MemoText(scrembler->Memo1);
    EXPECT_LE(kept.size(), TForm_scrembler::kMaxMemoCharacters);
    EXPECT_GT(kept.size(), TForm_scrembler::kMaxMemoCharacters - 100);
    EXPECT_TRUE(line.endsWith(kept)) << kept.toStdString();
    EXPECT_LE(scrembler->Memo1->document()->blockCount(), TForm_scrembler::kMaxMemoRows + 1);
}

TEST_F(ScremblerSelf, NewWindowsStartUnlitAtZeroAndKeepTheRegister)
{
    scrembler->JvSpinEdit_Start_Reg->SetValue(0x7F);
    descrembler->JvSpinEdit_Start_Reg->SetValue(0x7F);
    delete scrembler.data();
    delete descrembler.data();
    host.Descrembler.BitCount = 5;
    scrembler = host.OpenScrembler();
    descrembler = host.OpenDescrembler();

    EXPECT_EQ(scrembler->JvSpinEdit_Start_Reg->Value(), 0);
    EXPECT_EQ(descrembler->JvSpinEdit_Start_Reg->Value(), 0);
    EXPECT_EQ(host.Scrembler.Reg, 0x7F);
    EXPECT_EQ(host.Descrembler.Reg, 0x7F);
    EXPECT_EQ(host.Descrembler.BitCount, 0);
    for (TForm_scrembler* form : { scrembler.data() })
        for (TLamp* lamp : form->findChildren<TLamp*>())
            EXPECT_FALSE(lamp->Status()) << lamp->objectName().toStdString();
    for (TLamp* lamp : descrembler->findChildren<TLamp*>())
        EXPECT_FALSE(lamp->Status()) << lamp->objectName().toStdString();
    EXPECT_EQ(scrembler->findChildren<TLamp*>().size(), 22);
    EXPECT_EQ(descrembler->findChildren<TLamp*>().size(), 14);
}

// Every lamp sits on something the picture draws (a cell, a gate input
// or output), not on the white ground.
TEST_F(ScremblerSelf, EveryLampSitsOnItsPicture)
{
    for (QMdiSubWindow* form :
        { static_cast<QMdiSubWindow*>(scrembler), static_cast<QMdiSubWindow*>(descrembler) }) {
        auto* picture = form->findChild<QLabel*>(QStringLiteral("Image1"));
        ASSERT_NE(picture, nullptr);
        const QImage image = picture->pixmap().toImage();
        ASSERT_EQ(image.size(), QSize(241, 369));
        for (TLamp* lamp : form->findChildren<TLamp*>()) {
            const QPoint centre = lamp->geometry().center() - picture->geometry().topLeft();
            const QColor under = image.pixelColor(centre);
            EXPECT_LT(under.lightness(), 250) << lamp->objectName().toStdString();
        }
    }
    EXPECT_EQ(scrembler->widget()->size(), QSize(297, 582));
    EXPECT_EQ(descrembler->widget()->size(), QSize(297, 524));
}

// ---------------------------------------------------------------------------
// Closing windows in the middle of a byte.

enum class TTarget { Scrembler, Descrembler, OutputLog, InputLog };
enum class TWay { Close, Delete };

struct TCloseCase {
    const char* Name;
    TTarget Target;
    TWay Way;
    bool FromDescrembler; // posted from inside a dispatch, so the descrambler's own step runs it
};

class ScremblerClosing : public ScremblerSelf, public ::testing::WithParamInterface<TCloseCase> {
protected:
    QWidget* Target(TTarget target)
    {
        switch (target) {
        case TTarget::Scrembler:
            return scrembler;
        case TTarget::Descrembler:
            return descrembler;
        case TTarget::OutputLog:
            return host.Registry.Form_LogOutPutScrembler;
        case TTarget::InputLog:
            return host.Registry.Form_LogimputScrembler;
        }
        return nullptr;
    }
};

TEST_P(ScremblerClosing, NothingFailsAndTheRestGoesOn)
{
    const TCloseCase& c = GetParam();
    QPointer<QWidget> target = Target(c.Target);
    auto closeSoon = [&] {
        QWidget* widget = target;
        if (c.Way == TWay::Close)
            QTimer::singleShot(0, widget, &QWidget::close);
        else
            QTimer::singleShot(0, widget, [widget] { delete widget; });
    };
    scrembler->CheckBox_animation->setChecked(true);
    int pauses = 0;
    scrembler->SetPause([&](std::chrono::milliseconds) {
        if (++pauses == 3 && !c.FromDescrembler)
            closeSoon();
    });
    host.OnBitDispatch = [&, dispatches = 0]() mutable {
        if (++dispatches == 3 && c.FromDescrembler)
            closeSoon();
    };

    TypeLine(scrembler, QStringLiteral("ABC"));
    ASSERT_TRUE(WaitFor([&] { return !target && Idle(scrembler); }));
    // A chat datagram after the last bit: once it is through, every bit is.
    host.OnBitDispatch = nullptr;
    host.Link.SendDatagram(std::string("c\0\0", 3));
    ASSERT_TRUE(WaitFor([&] { return host.ChatsDispatched == 1; }));
    const int bitsSent = host.BitsDispatched;

    if (c.Target == TTarget::Scrembler) {
        EXPECT_EQ(host.Registry.Form_scrembler, nullptr);
        // The byte stops where the window went; the rest of the line and its
        // 13 are dropped. Closed from the scrambler's own step, that is
        // after the third bit; from a dispatch, when the third bit arrives.
        if (!c.FromDescrembler) {
            EXPECT_EQ(bitsSent, 3);
            EXPECT_EQ(host.LogText(host.Registry.Form_LogimputScrembler), QStringLiteral("#41\r\n"));
            EXPECT_EQ(host.LogText(host.Registry.Form_LogOutPutScrembler), QString());
        }
        EXPECT_TRUE(QStringLiteral("#41\r\n#42\r\n#43\r\n#0D\r\n")
                        .startsWith(host.LogText(host.Registry.Form_LogimputScrembler)));
    } else {
        EXPECT_EQ(bitsSent, 4 * 8);
        ASSERT_TRUE(scrembler);
        EXPECT_EQ(MemoText(scrembler->Memo1), QStringLiteral("ABC"));
        if (c.Target != TTarget::InputLog) {
            EXPECT_EQ(host.LogText(host.Registry.Form_LogimputScrembler),
                QStringLiteral("#41\r\n#42\r\n#43\r\n#0D\r\n"));
        }
        if (c.Target == TTarget::Descrembler) {
            EXPECT_EQ(host.Registry.Form_descrembler, nullptr);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScremblerClosing,
    ::testing::Values(TCloseCase { "CloseScrembler", TTarget::Scrembler, TWay::Close, false },
        TCloseCase { "DeleteScrembler", TTarget::Scrembler, TWay::Delete, false },
        TCloseCase { "DeleteScremblerInsideDescrambling", TTarget::Scrembler, TWay::Delete, true },
        TCloseCase { "CloseDescrembler", TTarget::Descrembler, TWay::Close, false },
        TCloseCase { "CloseDescremblerInsideItsStep", TTarget::Descrembler, TWay::Close, true },
        TCloseCase { "DeleteDescremblerInsideItsStep", TTarget::Descrembler, TWay::Delete, true },
        TCloseCase { "CloseOutputLog", TTarget::OutputLog, TWay::Close, false },
        TCloseCase { "DeleteInputLog", TTarget::InputLog, TWay::Delete, false }),
    [](const auto& row) { return std::string(row.param.Name); });

} // namespace

namespace {

// ---------------------------------------------------------------------------
// Two copies: a line typed at one arrives exactly at the other.

// A line of length characters, printable Latin and Cyrillic of Windows-1251.
std::string MixedLine(std::size_t length)
{
    std::string line;
    for (int i = 0; line.size() < length; ++i) {
        const int code = 32 + i % (127 - 32 + 64);
        line += static_cast<char>(code < 127 ? code : code - 127 + 0xC0);
    }
    return line;
}

// Starts the second copy with arguments and reads the port it receives on.
void StartPeer(QProcess& peer, const QStringList& arguments, int& port)
{
    // Text mode: the report's lines end in "\n" whatever ending the peer's
    // system gives them (Windows writes "\r\n").
    peer.start(QStringLiteral(SCREMBLER_PEER_PATH), arguments, QIODevice::ReadWrite | QIODevice::Text);
    ASSERT_TRUE(peer.waitForStarted());
    ASSERT_TRUE(WaitFor([&] { return peer.canReadLine(); }));
    const QByteArray portLine = peer.readLine().trimmed();
    ASSERT_TRUE(portLine.startsWith("port "));
    port = portLine.mid(5).toInt();
}

// Types line into host's scrambler, started at 77, and sends it to port;
// then the peer's report, once it has finished.
void SendLine(
    TWorkbenchHost& host, int port, const std::string& line, QProcess& peer, QList<QByteArray>& report)
{
    host.Settings.HostPort = port;
    QPointer<TForm_scrembler> form = host.OpenScrembler();
    form->JvSpinEdit_Start_Reg->SetValue(77);
    TypeLine(form, FromWin1251(line));
    ASSERT_TRUE(WaitFor([&] { return Idle(form); }, 120000));

    ASSERT_TRUE(peer.waitForFinished(120000));
    // A peer on Windows ends its lines with CR LF (its output is text).
    report = peer.readAllStandardOutput().replace("\r\n", "\n").split('\n');
    ASSERT_GE(report.size(), 2);
}

TEST(ScremblerTwoProcesses, ALineOf1000CharactersArrivesExactly)
{
    const std::string line = MixedLine(1000);
    const int bits = static_cast<int>(line.size() + 1) * 8;

    QProcess peer;
    int port = 0;
    ASSERT_NO_FATAL_FAILURE(
        StartPeer(peer, { QStringLiteral("77"), QString::number(bits), QStringLiteral("120000") }, port));

    TWorkbenchHost host;
    QList<QByteArray> report;
    ASSERT_NO_FATAL_FAILURE(SendLine(host, port, line, peer, report));
    EXPECT_EQ(report[0], "bits " + QByteArray::number(bits));
    EXPECT_EQ(report[1], "text " + QByteArray::fromStdString(line + "\r\n").toHex());
}

// Self-synchronising, the two copies need no common start value: only the
// first seven bits, inside the first character, may come out wrong. (The
// line's 808 bits stay below the 1024 datagrams the peer's queue takes
// however slow its work, so a loaded machine loses none of them.)
TEST(ScremblerTwoProcesses, SelfSynchronisingLinesArriveWithOrWithoutACommonStartValue)
{
    const std::string line = MixedLine(100);
    const int bits = static_cast<int>(line.size() + 1) * 8;
    const struct {
        int PeerStart;
        std::size_t FirstExact; // the first character that must arrive right
    } cases[] = { { 77, 0 }, { 3, 1 } };
    for (const auto& c : cases) {
        QProcess peer;
        int port = 0;
        ASSERT_NO_FATAL_FAILURE(StartPeer(peer,
            { QString::number(c.PeerStart), QString::number(bits), QStringLiteral("120000"),
                QStringLiteral("selfsync") },
            port));

        TWorkbenchHost host;
        host.Workbench.Kind = TScremblerKind::SelfSynchronising;
        QList<QByteArray> report;
        ASSERT_NO_FATAL_FAILURE(SendLine(host, port, line, peer, report));
        EXPECT_EQ(report[0], "bits " + QByteArray::number(bits))
            << c.PeerStart << "; " << report.value(4).toStdString() << " by the peer's link";
        const QByteArray text = QByteArray::fromHex(report[1].mid(5));
        EXPECT_EQ(
            text.mid(qsizetype(c.FirstExact)), QByteArray::fromStdString(line.substr(c.FirstExact) + "\r\n"))
            << "peer started at " << c.PeerStart;
    }
}

} // namespace
