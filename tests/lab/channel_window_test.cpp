#include "lab/bit_tape_view.h"
#include "lab/channel.h"
#include "tests/net/loopback_socket.h"
#include "tests/net/system_loss.h"
#include "tests/support/wait.h"
#include "tests/support/wine_skip.h"
#include "tests/support/workbench_host.h"
#include "windows/circuit_picture.h"
#include "windows/start_reg_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace std::string_literals;

// Readable texts in failure messages.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The 24 cipher bits of the line AB and its 13 from start value 1, in
// sending order.
const std::string kABFromOne = "100001000101011011001001";

void TypeLine(TForm_scrembler* form, const QString& line)
{
    form->PageControl1->setCurrentIndex(0);
    form->Edit1->setText(line);
    QTest::keyClick(form->Edit1, Qt::Key_Return);
}

void Click(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

bool Idle(const QPointer<TForm_scrembler>& form)
{
    return !form || !form->Busy();
}

std::string Inverted(std::string bits)
{
    for (char& bit : bits)
        bit = bit == '0' ? '1' : '0';
    return bits;
}

// The faults of the newest count cells of a tape.
std::vector<TChannelFault> NewestFaults(const TBitTape& tape, std::size_t count)
{
    std::vector<TChannelFault> faults;
    for (std::size_t i = tape.Size() - count; i < tape.Size(); ++i)
        faults.push_back(tape[i].Fault);
    return faults;
}

// A scrambler and the channel lab, with a workbench host around them.
class ChannelLab : public ::testing::Test {
protected:
    void SetUp() override
    {
        scrembler = host.OpenScrembler();
        channel = new TForm_channel(host.Workbench);
        host.Area.addSubWindow(channel);
        channel->show();
        host.Registry.Labs.Put(channel.data());
    }

    // The label's text once the frame has shown it.
    bool Shows(QLabel* label, const QString& text)
    {
        return WaitFor([&] { return label->text() == text; });
    }

    static QString Counters(int sent, int lost, int inverted, int repeated)
    {
        return QStringLiteral("Отправлено: %1, Потеряно: %2, Инвертировано: %3, Повторено: %4")
            .arg(sent)
            .arg(lost)
            .arg(inverted)
            .arg(repeated);
    }

    // The four counters as shown, once the frame has caught up with them.
    QString ShownCounters(int sent, int lost, int inverted, int repeated)
    {
        const auto shown = [&] {
            return QStringList { channel->Label_sent->text(), channel->Label_lost->text(),
                channel->Label_inverted->text(), channel->Label_repeated->text() }
                .join(QStringLiteral(", "));
        };
        WaitFor([&] { return shown() == Counters(sent, lost, inverted, repeated); });
        return shown();
    }

    TWorkbenchHost host;
    QPointer<TForm_scrembler> scrembler;
    QPointer<TForm_channel> channel;
};

// ---------------------------------------------------------------------------
// The bits caught on the wire by a plain socket in place of the peer.

class ChannelWire : public ChannelLab {
protected:
    void SetUp() override
    {
        ChannelLab::SetUp();
        host.Settings.HostPort = peer.Port();
        scrembler->JvSpinEdit_Start_Reg->SetValue(1);
    }

    // Types line and returns the digits of the datagrams that left for it,
    // one character per datagram. A chat datagram sent after the line closes
    // the catch: the faults leave it alone, and every bit that left is
    // before it.
    std::string SendLine(const QString& line)
    {
        TypeLine(scrembler, line);
        EXPECT_TRUE(WaitFor([&] { return Idle(scrembler); }));
        host.Link.SendChat("end");
        std::string digits;
        while (const std::optional<std::string> datagram = peer.Receive()) {
            if (*datagram
                == "c\x03\x00"s
                   "end")
                return digits;
            EXPECT_EQ(datagram->size(), 2u);
            EXPECT_EQ(datagram->front(), 's');
            digits += datagram->back();
        }
        ADD_FAILURE() << "the closing chat datagram did not come";
        return digits;
    }

    TLoopbackSocket peer;
};

TEST_F(ChannelWire, ARepeatedBitSendsTwentyFiveDatagramsForTwoCharactersAndShowsADoubledCell)
{
    Click(channel->Button_repeat);
    EXPECT_EQ(SendLine(QStringLiteral("AB")), "1" + kABFromOne);

    const TBitTape& tape = channel->SentTape();
    ASSERT_EQ(tape.Size(), 24u);
    EXPECT_EQ(tape[0].Fault, TChannelFault::Repeated);
    EXPECT_EQ(tape[0].Bit, 1);
    EXPECT_EQ(channel->Tape->CellRect(0, 0).width(), 2 * channel->Tape->CellRect(0, 1).width());
    EXPECT_EQ(ShownCounters(24, 0, 0, 1), Counters(24, 0, 0, 1));
}

// The guide counts datagrams on the wire, and so does the window, next to
// the bits handed to the channel.
TEST_F(ChannelWire, DatagramsSentAreCountedBesideTheBits)
{
    struct Row {
        QPushButton* Fault;
        std::size_t Wire;
        QString Shown;
    };
    const Row rows[] = {
        { channel->Button_repeat, 25, QStringLiteral("Датаграмм отправлено: 25") },
        { channel->Button_lose, 23, QStringLiteral("Датаграмм отправлено: 23") },
        { channel->Button_invert, 24, QStringLiteral("Датаграмм отправлено: 24") },
    };
    for (const Row& row : rows) {
        Click(channel->Button_reset_counters);
        Click(row.Fault);
        EXPECT_EQ(SendLine(QStringLiteral("IJ")).size(), row.Wire);
        EXPECT_TRUE(Shows(channel->Label_datagrams, row.Shown))
            << channel->Label_datagrams->text().toStdString();
        EXPECT_EQ(channel->Label_sent->text(), QStringLiteral("Отправлено: 24"));
    }
}

// Datagrams the receiving side had no room for are no fault of the lab's,
// yet counted beside its own until the counters are reset.
TEST_F(ChannelWire, DatagramsTheSystemDroppedAreCountedAsLostInTheSystem)
{
    SKIP_UNDER_WINE(
        "Windows tells no count of the datagrams its system dropped (Linux does, by SO_RXQ_OVFL)");
    EXPECT_FALSE(channel->Label_system_lost->isVisible());
    ASSERT_TRUE(LoseDatagramsInTheSystem(host.Link));
    // The count may still grow while the last of the flood is told.
    const auto lost = [&] { return QStringLiteral("Потеряно в системе: %1").arg(host.Link.LostDatagrams()); };
    EXPECT_TRUE(WaitFor([&] {
        SendLine(QStringLiteral("I"));
        return channel->Label_system_lost->text() == lost();
    })) << channel->Label_system_lost->text().toStdString();
    EXPECT_TRUE(channel->Label_system_lost->isVisible());
    Click(channel->Button_reset_counters);
    EXPECT_FALSE(channel->Label_system_lost->isVisible());
}

// In Russian the boxes show "0,0"; a point typed as the separator is taken
// as one too, never dropped.
TEST_F(ChannelWire, ThePercentBoxesTakeAPointAndACommaAlike)
{
    struct Row {
        QString Typed;
        double Value;
    };
    const Row rows[] = {
        { QStringLiteral("1.5"), 1.5 },
        { QStringLiteral("2,5"), 2.5 },
        { QStringLiteral("100"), 100 },
        { QStringLiteral("0.1"), 0.1 },
    };
    for (const QLocale& locale : { QLocale(QLocale::Russian, QLocale::Russia), QLocale(QLocale::English) })
        for (QDoubleSpinBox* box : { channel->SpinEdit_loss, channel->SpinEdit_inversion }) {
            box->setLocale(locale);
            for (const Row& row : rows) {
                SCOPED_TRACE(row.Typed.toStdString() + " in " + locale.name().toStdString());
                box->setValue(0);
                box->setFocus();
                box->selectAll();
                QTest::keyClicks(box, row.Typed);
                QTest::keyClick(box, Qt::Key_Tab);
                EXPECT_DOUBLE_EQ(box->value(), row.Value);
            }
            box->setValue(0);
        }
}

TEST_F(ChannelWire, LossAndInversionAtTheirEnds)
{
    struct Row {
        double loss;
        double inversion;
        std::string wire;
        int lost;
        int inverted;
    };
    const Row rows[] = {
        { 100, 0, "", 24, 0 },
        { 0, 100, Inverted(kABFromOne), 0, 24 },
        { 100, 100, "", 24, 0 },
    };
    for (const Row& row : rows) {
        channel->SpinEdit_loss->setValue(row.loss);
        channel->SpinEdit_inversion->setValue(row.inversion);
        Click(channel->Button_reset_counters);
        scrembler->JvSpinEdit_Start_Reg->SetValue(0);
        scrembler->JvSpinEdit_Start_Reg->SetValue(1);
        EXPECT_EQ(SendLine(QStringLiteral("AB")), row.wire) << row.loss;
        EXPECT_EQ(ShownCounters(24, row.lost, row.inverted, 0), Counters(24, row.lost, row.inverted, 0));
    }
}

TEST_F(ChannelWire, ASeedGivesTheSameFaultPositionsTwice)
{
    channel->SpinEdit_seed->setValue(271828);
    channel->SpinEdit_loss->setValue(15);
    channel->SpinEdit_inversion->setValue(20);
    const QString line = QStringLiteral("Привет, класс");
    const std::size_t bits = (line.size() + 1) * 8;
    const auto run = [&] {
        scrembler->JvSpinEdit_Start_Reg->SetValue(0);
        scrembler->JvSpinEdit_Start_Reg->SetValue(1);
        const std::string wire = SendLine(line);
        return std::make_pair(wire, NewestFaults(channel->SentTape(), bits));
    };

    const auto first = run();
    EXPECT_NE(first.second, std::vector<TChannelFault>(bits, TChannelFault::None));
    // The same seed set again restarts its sequence.
    channel->SpinEdit_seed->setValue(1);
    channel->SpinEdit_seed->setValue(271828);
    EXPECT_EQ(run(), first);
    // So does "Сбросить счётчики", which starts the count afresh as well.
    Click(channel->Button_reset_counters);
    EXPECT_EQ(run(), first);
    EXPECT_TRUE(Shows(channel->Label_sent, QStringLiteral("Отправлено: %1").arg(bits)));
    EXPECT_TRUE(Shows(channel->Label_lost,
        QStringLiteral("Потеряно: %1")
            .arg(std::count(first.second.begin(), first.second.end(), TChannelFault::Lost))));

    channel->SpinEdit_seed->setValue(314159);
    EXPECT_NE(run().second, first.second);
}

TEST_F(ChannelWire, ClosingTheWindowEndsEveryFault)
{
    Click(channel->Button_lose);
    Click(channel->Button_invert);
    Click(channel->Button_repeat);
    EXPECT_EQ(channel->Label_armed->text(), QStringLiteral("Ждут своего бита: 3"));
    channel->SpinEdit_loss->setValue(50);
    channel->SpinEdit_inversion->setValue(50);
    channel->close();
    EXPECT_EQ(host.Registry.Labs.Find<TForm_channel>(), nullptr);

    EXPECT_EQ(SendLine(QStringLiteral("AB")), kABFromOne);
    EXPECT_FALSE(host.Link.BitStage().Faults().Active());
    EXPECT_EQ(host.Link.BitStage().Watcher(), nullptr);
}

TEST_F(ChannelWire, TapeKeepsTheLast256BitsAndFollowsTheNewest)
{
    for (int i = 0; i < 300; ++i)
        host.Link.SendBit(i % 3 == 0);
    const TBitTape& tape = channel->SentTape();
    ASSERT_EQ(tape.Size(), TBitTape::kLength);
    for (std::size_t k = 0; k < tape.Size(); ++k)
        ASSERT_EQ(tape[k].Bit, (300 - 256 + k) % 3 == 0) << k;
    // Bits sent outside a scrambled byte count on from the lab's opening, so
    // the 300th bit is the fourth of its byte.
    EXPECT_EQ(tape[TBitTape::kLength - 1].Place, 3);

    QScrollBar* bar = channel->ScrollBox_tape->horizontalScrollBar();
    ASSERT_TRUE(WaitFor([&] { return bar->maximum() > 0 && bar->value() == bar->maximum(); }));
    QWidget* viewport = channel->ScrollBox_tape->viewport();
    const QRect newest = channel->Tape->CellRect(0, TBitTape::kLength - 1);
    const QRect oldest = channel->Tape->CellRect(0, 0);
    EXPECT_TRUE(
        viewport->rect().contains(QRect(channel->Tape->mapTo(viewport, newest.topLeft()), newest.size())));
    EXPECT_FALSE(
        viewport->rect().intersects(QRect(channel->Tape->mapTo(viewport, oldest.topLeft()), oldest.size())));

    // Scrolled back by the user, the tape stays where it was.
    bar->setValue(0);
    host.Link.SendBit(1);
    ASSERT_TRUE(WaitFor([&] { return channel->Label_sent->text() == QStringLiteral("Отправлено: 301"); }));
    EXPECT_EQ(bar->value(), 0);
}

// What a user sees of each cell: its fill, and whether a digit is drawn.
struct TCellLook {
    QColor Fill;
    int DigitPixels; // pixels darker or redder than the fill
};

TCellLook LookOf(const QImage& image, const QRect& cell)
{
    const QRect inside = cell.adjusted(2, 2, -4, -3);
    TCellLook look { image.pixelColor(inside.topLeft()), 0 };
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (image.pixelColor(x, y) != look.Fill)
                ++look.DigitPixels;
    return look;
}

TEST_F(ChannelWire, TapeDrawsEachFaultItsOwnWay)
{
    Click(channel->Button_lose);
    Click(channel->Button_invert);
    Click(channel->Button_repeat);
    for (const int bit : { 1, 1, 1, 1 })
        host.Link.SendBit(bit);
    ASSERT_TRUE(Shows(channel->Label_armed, QStringLiteral("Ждут своего бита: 0")));

    TBitTapeView* view = channel->Tape;
    const QImage image = view->grab().toImage();
    const QColor base = view->palette().base().color();
    const TCellLook lost = LookOf(image, view->CellRect(0, 0));
    const TCellLook inverted = LookOf(image, view->CellRect(0, 1));
    const TCellLook repeated = LookOf(image, view->CellRect(0, 2));
    const TCellLook plain = LookOf(image, view->CellRect(0, 3));
    EXPECT_EQ(lost.Fill, base);
    EXPECT_EQ(lost.DigitPixels, 0);
    EXPECT_EQ(inverted.Fill, TBitTapeView::kInvertedFill);
    EXPECT_GT(inverted.DigitPixels, 0);
    EXPECT_EQ(repeated.Fill, TBitTapeView::kRepeatedFill);
    EXPECT_GT(repeated.DigitPixels, 2 * plain.DigitPixels - 4); // two digits and the line between
    EXPECT_GT(plain.DigitPixels, 0);
    EXPECT_EQ(view->CellRect(0, 2).width(), 2 * view->CellRect(0, 3).width());
}

// ---------------------------------------------------------------------------
// One copy sending to itself, start value 1 on both sides.

class ChannelSelf : public ChannelLab {
protected:
    void SetUp() override
    {
        ChannelLab::SetUp();
        host.OpenScremblerLogs();
        descrembler = host.OpenDescrembler();
        scrembler->JvSpinEdit_Start_Reg->SetValue(1);
        descrembler->JvSpinEdit_Start_Reg->SetValue(1);
    }

    // Types line and waits until the descrambler has been handed bits in all
    // and shows what they made.
    void SendLine(const QString& line, int bits)
    {
        TypeLine(scrembler, line);
        ASSERT_TRUE(WaitFor([&] {
            return Idle(scrembler) && host.BitsDispatched == bits
                && !(descrembler && descrembler->TextPending());
        }));
    }

    QString Descrambled() const { return descrembler ? MemoText(descrembler->Memo1) : QString(); }
    QStringList Received() const
    {
        return host.LogText(host.Registry.Form_LogOutPutDeScrembler)
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    QPointer<TForm_descrembler> descrembler;
};

TEST_F(ChannelSelf, AnInvertedBitSpoilsOneBitOfOneCharacter)
{
    Click(channel->Button_invert);
    SendLine(QStringLiteral("AB"), 24);
    // The first cipher bit carries bit 0 of A.
    EXPECT_EQ(Descrambled(), QStringLiteral("@B\r\n"));
    SendLine(QStringLiteral("CD"), 48);
    EXPECT_EQ(Descrambled(), QStringLiteral("@B\r\nCD\r\n"));

    EXPECT_EQ(channel->SentTape()[0].Fault, TChannelFault::Inverted);
    EXPECT_EQ(channel->SentTape()[0].Bit, 0);
    ASSERT_EQ(channel->ReceivedTape().Size(), 48u);
    EXPECT_EQ(channel->ReceivedTape()[0].Bit, 0);
    EXPECT_EQ(ShownCounters(48, 0, 1, 0), Counters(48, 0, 1, 0));
}

TEST_F(ChannelSelf, ALostBitSpoilsEverythingAfterItUntilStartValuesAndAssemblyAreNew)
{
    Click(channel->Button_lose);
    SendLine(QStringLiteral("AB"), 23);
    const QStringList afterLoss = Received();
    ASSERT_EQ(afterLoss.size(), 2);
    EXPECT_NE(afterLoss, QStringList({ QStringLiteral("#41"), QStringLiteral("#42") }));
    EXPECT_EQ(host.Descrembler.BitCount, 7);
    // The received row shows the descrambler's byte boundaries: 23 bits,
    // after an empty cell under the bit that never arrived.
    const TBitTape& received = channel->ReceivedTape();
    ASSERT_EQ(received.Size(), 24u);
    EXPECT_EQ(received[0].Fault, TChannelFault::Lost);
    EXPECT_EQ(received[23].Place, 6);

    // Still out of step with matching registers alone...
    scrembler->JvSpinEdit_Start_Reg->SetValue(5);
    descrembler->JvSpinEdit_Start_Reg->SetValue(5);
    SendLine(QStringLiteral("CD"), 23 + 24);
    EXPECT_FALSE(Descrambled().endsWith(QStringLiteral("CD\r\n")));

    // ...and right again with a new byte assembly as well.
    scrembler->JvSpinEdit_Start_Reg->SetValue(9);
    descrembler->JvSpinEdit_Start_Reg->SetValue(9);
    ASSERT_TRUE(channel->Button_reassembly->isEnabled());
    Click(channel->Button_reassembly);
    EXPECT_EQ(host.Descrembler.BitCount, 0);
    SendLine(QStringLiteral("EF"), 23 + 48);
    EXPECT_TRUE(Descrambled().endsWith(QStringLiteral("EF\r\n"))) << Descrambled().toStdString();
    EXPECT_EQ(Received().mid(Received().size() - 3),
        QStringList({ QStringLiteral("#45"), QStringLiteral("#46"), QStringLiteral("#0D") }));
    EXPECT_TRUE(received.NewByteAt(24 + 24));
    EXPECT_EQ(received[24 + 24].Place, 0);
}

// The rows line up by datagram: a bit received stands under the same bit
// sent, before a loss or a repeat as after it; a lost bit leaves an empty
// cell under it, a repeated one two cells under its double cell.
TEST_F(ChannelSelf, AfterALossOrARepeatTheRowsStayInColumns)
{
    struct Row {
        const char* Name;
        QPushButton* Fault;
        int Received;
    };
    const Row rows[] = { { "lost", channel->Button_lose, 23 }, { "repeated", channel->Button_repeat, 25 } };
    int expected = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        SendLine(QStringLiteral("AB"), expected += 24);
        Click(row.Fault);
        SendLine(QStringLiteral("CD"), expected += row.Received);
        SendLine(QStringLiteral("EF"), expected += 24);
        ASSERT_TRUE(
            WaitFor([&] { return channel->ReceivedTape().EndColumn() == channel->SentTape().EndColumn(); }));
        channel->Tape->Refresh();
        const TBitTape& sent = channel->SentTape();
        const TBitTape& received = channel->ReceivedTape();
        std::size_t r = 0;
        while (received[r].Column < sent[0].Column)
            ++r;
        for (std::size_t s = 0; s < sent.Size(); ++s) {
            const QRect above = channel->Tape->CellRect(0, s);
            ASSERT_LT(r, received.Size());
            ASSERT_EQ(received[r].Column, sent[s].Column) << s;
            EXPECT_EQ(channel->Tape->CellRect(1, r).left(), above.left()) << s;
            if (sent[s].Fault == TChannelFault::Lost) {
                EXPECT_EQ(received[r].Fault, TChannelFault::Lost) << s;
            } else {
                EXPECT_EQ(received[r].Bit, sent[s].Bit) << s;
            }
            if (sent[s].Fault == TChannelFault::Repeated) {
                ++r;
                EXPECT_EQ(channel->Tape->CellRect(1, r).right(), above.right()) << s;
            }
            ++r;
        }
        // Start values and byte assembly afresh for the next row.
        scrembler->JvSpinEdit_Start_Reg->SetValue(0);
        descrembler->JvSpinEdit_Start_Reg->SetValue(0);
        Click(channel->Button_reassembly);
    }
}

TEST_F(ChannelSelf, NewByteAssemblyIsOfferedWhileADescramblerIsOpen)
{
    ASSERT_TRUE(WaitFor([&] { return channel->Button_reassembly->isEnabled(); }));
    descrembler->close();
    ASSERT_TRUE(WaitFor([&] { return !channel->Button_reassembly->isEnabled(); }));
    descrembler = host.OpenDescrembler();
    ASSERT_TRUE(WaitFor([&] { return channel->Button_reassembly->isEnabled(); }));
    delete descrembler.data();
    ASSERT_TRUE(WaitFor([&] { return !channel->Button_reassembly->isEnabled(); }));
}

// ---------------------------------------------------------------------------
// The same copy with the self-synchronising scrambler chosen in the lab.

class ChannelSelfSync : public ChannelSelf {
protected:
    void SetUp() override
    {
        ChannelSelf::SetUp();
        channel->ComboBox_kind->setCurrentIndex(1);
        ASSERT_EQ(host.Workbench.Kind, TScremblerKind::SelfSynchronising);
    }

    // The bits of the bytes the descrambler completed, least significant first.
    std::vector<int> ReceivedBits() const
    {
        std::vector<int> bits;
        for (const QString& line : Received()) {
            const int byte = line.mid(1).toInt(nullptr, 16);
            for (int i = 0; i < 8; ++i)
                bits.push_back((byte >> i) & 1);
        }
        return bits;
    }
};

std::vector<int> BitsOf(const std::string& text)
{
    std::vector<int> bits;
    for (const char c : text)
        for (int i = 0; i < 8; ++i)
            bits.push_back((static_cast<unsigned char>(c) >> i) & 1);
    return bits;
}

TEST_F(ChannelSelfSync, TheWindowsShowTheChosenKindUntilTheLabCloses)
{
    EXPECT_EQ(scrembler->Image1->Kind(), TScremblerKind::SelfSynchronising);
    EXPECT_EQ(descrembler->Image1->Kind(), TScremblerKind::SelfSynchronising);
    EXPECT_TRUE(channel->Label_kind->text().contains(QStringLiteral("ровно три бита")))
        << channel->Label_kind->text().toStdString();
    // A window opened now shows it too.
    descrembler->close();
    descrembler = host.OpenDescrembler();
    EXPECT_EQ(descrembler->Image1->Kind(), TScremblerKind::SelfSynchronising);

    channel->ComboBox_kind->setCurrentIndex(0);
    EXPECT_EQ(host.Workbench.Kind, TScremblerKind::Additive);
    EXPECT_EQ(scrembler->Image1->Kind(), TScremblerKind::Additive);
    channel->ComboBox_kind->setCurrentIndex(1);
    EXPECT_EQ(descrembler->Image1->Kind(), TScremblerKind::SelfSynchronising);

    channel->close();
    EXPECT_EQ(host.Workbench.Kind, TScremblerKind::Additive);
    EXPECT_EQ(scrembler->Image1->Kind(), TScremblerKind::Additive);
    EXPECT_EQ(descrembler->Image1->Kind(), TScremblerKind::Additive);
}

TEST_F(ChannelSelfSync, TheTextArrivesAndDiffersFromTheAdditiveCipher)
{
    SendLine(QStringLiteral("AB"), 24);
    EXPECT_EQ(Descrambled(), QStringLiteral("AB\r\n"));
    std::string sent;
    for (std::size_t i = 0; i < channel->SentTape().Size(); ++i)
        sent += static_cast<char>('0' + channel->SentTape()[i].Bit);
    EXPECT_NE(sent, kABFromOne);
}

// With both start values 1, a flip of the first bit of A spoils it and the
// bits six and seven places later (A = 0x41 becomes 0x80), and nothing else.
TEST_F(ChannelSelfSync, AnInvertedBitSpoilsExactlyThreeBits)
{
    Click(channel->Button_invert);
    SendLine(QStringLiteral("AB"), 24);
    SendLine(QStringLiteral("CD"), 48);
    EXPECT_EQ(Received(),
        QStringList({ QStringLiteral("#80"), QStringLiteral("#42"), QStringLiteral("#0D"),
            QStringLiteral("#43"), QStringLiteral("#44"), QStringLiteral("#0D") }));
    EXPECT_EQ(ShownCounters(48, 0, 1, 0), Counters(48, 0, 1, 0));
}

// After a lost or repeated bit the bits are right again within seven bits
// by themselves; the byte boundaries come right with a new byte assembly
// alone, the start values untouched.
TEST_F(ChannelSelfSync, AfterALostOrRepeatedBitOnlyTheByteAssemblyIsNeeded)
{
    const struct {
        const char* What;
        QPushButton* Button;
        int Bits; // received of the line's 24
    } faults[] = { { "lost", channel->Button_lose, 23 }, { "repeated", channel->Button_repeat, 25 } };
    int received = 0;
    for (const auto& fault : faults) {
        Click(channel->Button_reassembly);
        const QStringList before = Received();
        // The fault takes the first bit of A.
        Click(fault.Button);
        SendLine(QStringLiteral("AB"), received + fault.Bits);
        received += fault.Bits;
        const std::vector<int> plain = BitsOf("AB\r");
        const std::vector<int> bits = ReceivedBits();
        const std::size_t first = std::size_t(before.size()) * 8;
        ASSERT_GE(bits.size(), first + 16) << fault.What;
        // Received bit j stands for plain bit j + 1 after a loss, j - 1 after
        // a repeat (the first, repeated bit itself, for plain bit 0).
        const int shift = fault.Bits < 24 ? 1 : -1;
        int wrong = 0;
        for (int j = 0; j < 16; ++j) {
            const int expected = plain[std::size_t(std::max(0, j + shift))];
            if (bits[first + std::size_t(j)] != expected) {
                ++wrong;
                EXPECT_LT(j, 8) << fault.What << ": bit " << j << " is still wrong";
            }
        }
        EXPECT_LE(wrong, 7) << fault.What;
        EXPECT_GT(wrong, 0) << fault.What;

        Click(channel->Button_reassembly);
        EXPECT_EQ(host.Descrembler.BitCount, 0);
        SendLine(QStringLiteral("CD"), received + 24);
        received += 24;
        EXPECT_TRUE(Descrambled().endsWith(QStringLiteral("CD\r\n")))
            << fault.What << ": " << Descrambled().toStdString();
        EXPECT_EQ(Received().mid(Received().size() - 3),
            QStringList({ QStringLiteral("#43"), QStringLiteral("#44"), QStringLiteral("#0D") }))
            << fault.What;
    }
}

// ---------------------------------------------------------------------------
// The lab opened while the animated scrambler is in the middle of a character.

// The bits of a tape row as drawn, one string per run of cells between gaps.
std::vector<std::string> DrawnGroups(const TForm_channel& channel, int row)
{
    const TBitTape& tape = row == 0 ? channel.SentTape() : channel.ReceivedTape();
    std::vector<std::string> groups;
    for (std::size_t i = 0; i < tape.Size(); ++i) {
        if (i == 0 || channel.Tape->CellRect(row, i).left() > channel.Tape->CellRect(row, i - 1).right() + 1)
            groups.emplace_back();
        groups.back() += static_cast<char>('0' + tape[i].Bit);
    }
    return groups;
}

TEST(ChannelOpenedMidCharacter, BothRowsGroupTheBitsByTheCharactersSent)
{
    for (const int bitsBefore : { 3, 11 }) {
        TWorkbenchHost host;
        QPointer<TForm_scrembler> scrembler = host.OpenScrembler();
        QPointer<TForm_descrembler> descrembler = host.OpenDescrembler();
        scrembler->JvSpinEdit_Start_Reg->SetValue(1);
        descrembler->JvSpinEdit_Start_Reg->SetValue(1);
        scrembler->CheckBox_animation->setChecked(true);
        QPointer<TForm_channel> channel;
        int pauses = 0;
        // Each pause comes before its bit leaves.
        scrembler->SetPause([&](std::chrono::milliseconds) {
            if (pauses++ != bitsBefore)
                return;
            ASSERT_TRUE(WaitFor([&] { return host.BitsDispatched == bitsBefore; }));
            channel = new TForm_channel(host.Workbench);
            host.Area.addSubWindow(channel);
            channel->show();
            host.Registry.Labs.Put(channel.data());
        });

        TypeLine(scrembler, QStringLiteral("AB"));
        const int seen = 24 - bitsBefore;
        ASSERT_TRUE(WaitFor([&] {
            return Idle(scrembler) && host.BitsDispatched == 24 && !descrembler->TextPending() && channel
                && channel->Label_sent->text() == QStringLiteral("Отправлено: %1").arg(seen);
        })) << bitsBefore;
        EXPECT_EQ(MemoText(descrembler->Memo1), QStringLiteral("AB\r\n"));

        // The bits of A, B and the line's end, from the first the lab saw.
        std::vector<std::string> expected;
        for (int start = bitsBefore; start < 24; start = (start / 8 + 1) * 8)
            expected.push_back(kABFromOne.substr(start, (start / 8 + 1) * 8 - start));
        EXPECT_EQ(DrawnGroups(*channel, 0), expected) << bitsBefore;
        EXPECT_EQ(DrawnGroups(*channel, 1), expected) << bitsBefore;
    }
}

} // namespace
