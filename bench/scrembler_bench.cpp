// Bits per second of the scrambler demonstration.
//
// 1. One copy sending to itself with both windows open, animation off and
//    every lamp repainting (offscreen), next to the bare path: the same
//    bits sent, received and dispatched through TNetLink to a descrambler
//    engine with no window.
// 2. A 1,000- and a 10,000-character line to a second process that hosts
//    the descrambler: the rates end to end, the bits lost (must be 0), the
//    10,000-character rate against the bare link (target at least 0.3, and
//    at least 20,000 bits/s) and against the 1,000-character rate (target
//    at least 0.8: the cost per bit does not grow with the line).
// 3. One animated character: 8 pauses of 800 ms that run the event loop
//    (target 6.4 s within 1 %).

#include "net/capture_writer.h"
#include "tests/support/wait.h"
#include "tests/windows/workbench_host.h"
#include "windows/char_mask_edit.h"
#include "windows/start_reg_edit.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kSelfCharacters = 8000;
constexpr int kPeerCharacters = 10000;
constexpr int kShortPeerCharacters = 1000;

std::string Line(int characters)
{
    std::string line;
    for (int i = 0; i < characters; ++i)
        line += static_cast<char>('A' + i % 26);
    return line;
}

// The link alone: each bit goes to a bare engine.
class TBareReceivers final : public TDatagramReceivers, public TBitReceiver, private TDescremblerOwner {
public:
    TBitReceiver* BitReceiver() override { return this; }
    TChatReceiver* ChatReceiver() override { return nullptr; }
    void ReceiveBit(int value) override
    {
        Engine.DescrambleBit(value, *this);
        ++Received;
    }
    TDescremblerEngine Engine;
    int Received = 0;

private:
    void StepComputed() override { }
    void RegisterShifted() override { }
    void ByteCompleted(std::uint8_t) override { }
};

double BareBitsPerSecond(int bits)
{
    TNetSettings settings;
    settings.Host = "localhost";
    TBareReceivers receivers;
    TNetLink link(settings, &receivers);
    link.RestartService(0);
    settings.HostPort = link.ServicePort();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < bits; ++i) {
        link.SendBit(i & 1);
        QCoreApplication::processEvents();
    }
    WaitFor([&] { return receivers.Received >= bits; }, 60000);
    return receivers.Received / (static_cast<double>(clock.nsecsElapsed()) / 1e9);
}

double WindowBitsPerSecond(int characters, int& received, std::shared_ptr<TDatagramTap> tap = nullptr)
{
    TWorkbenchHost host;
    if (tap)
        host.Link.AddTap(tap);
    TForm_scrembler* scrembler = host.OpenScrembler();
    host.OpenDescrembler();
    const int bits = (characters + 1) * 8;
    QElapsedTimer clock;
    clock.start();
    scrembler->Edit1->setText(QString::fromStdString(Line(characters)));
    scrembler->Edit1KeyPress(QChar(13));
    WaitFor([&] { return !scrembler->Busy() && host.BitsDispatched >= bits; }, 600000);
    received = host.BitsDispatched;
    return received / (static_cast<double>(clock.nsecsElapsed()) / 1e9);
}

// Bits per second end to end, or 0 when the run failed.
double PeerRun(int characters)
{
    const int bits = (characters + 1) * 8;
    QProcess peer;
    peer.start(QStringLiteral(SCREMBLER_PEER_PATH),
        { QStringLiteral("5"), QString::number(bits), QStringLiteral("600000") });
    if (!peer.waitForStarted() || !WaitFor([&] { return peer.canReadLine(); })) {
        std::puts("peer did not start");
        return 0;
    }
    const QByteArray portLine = peer.readLine().trimmed();

    TWorkbenchHost host;
    host.Settings.HostPort = portLine.mid(5).toInt();
    TForm_scrembler* scrembler = host.OpenScrembler();
    scrembler->JvSpinEdit_Start_Reg->SetValue(5);
    QElapsedTimer clock;
    clock.start();
    scrembler->Edit1->setText(QString::fromStdString(Line(characters)));
    scrembler->Edit1KeyPress(QChar(13));
    WaitFor([&] { return !scrembler->Busy(); }, 600000);
    const double sendSeconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    // The peer reports once it has shown the last bit, then ends.
    WaitFor([&] { return peer.canReadLine(); }, 600000);
    const double allSeconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    peer.waitForFinished(600000);
    const QList<QByteArray> report = peer.readAllStandardOutput().split('\n');
    const int received = report.value(0).mid(5).toInt();
    const QByteArray tail = QByteArray::fromHex(report.value(1).mid(5));
    const std::string expected = Line(characters).substr(characters - 1000) + "\r\n";
    std::printf("two processes, %d characters: sent in %.2f s, received in %.2f s, %.0f bits/s\n", characters,
        sendSeconds, allSeconds, received / allSeconds);
    std::printf("  bits lost: %d of %d; last 1000 characters %s\n", bits - received, bits,
        tail.toStdString() == expected ? "exact" : "WRONG");
    return received / allSeconds;
}

void AnimatedCharacter()
{
    TWorkbenchHost host;
    TForm_scrembler* scrembler = host.OpenScrembler();
    scrembler->CheckBox_animation->setChecked(true);
    QElapsedTimer clock;
    clock.start();
    scrembler->MaskEdit1->WriteByte('A');
    scrembler->Button3Click();
    WaitFor([&] { return !scrembler->Busy(); }, 60000);
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    std::printf("one animated character: %.3f s (target 6.400 s within 1 %%: %+.2f %%)\n", seconds,
        (seconds / 6.4 - 1) * 100);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const int bits = (kSelfCharacters + 1) * 8;
    const double bare = BareBitsPerSecond(bits);
    int received = 0;
    const double windows = WindowBitsPerSecond(kSelfCharacters, received);
    std::printf("one copy to itself, %d bits: bare link %.0f bits/s, both windows %.0f bits/s (%d received), "
                "ratio %.1f\n",
        bits, bare, windows, received, bare / windows);

    // The same while a lesson is being recorded. A shared machine's other
    // work comes and goes, so recording and not recording take turns and
    // the best run of each is compared.
    QTemporaryDir dir;
    double recording = 0;
    double notRecording = windows;
    int recordedReceived = 0;
    unsigned long long recorded = 0;
    for (int run = 0; run < 3; ++run) {
        auto writer
            = std::make_shared<TCaptureWriter>(dir.filePath(QStringLiteral("bench-%1.pcap").arg(run)));
        recording = std::max(recording, WindowBitsPerSecond(kSelfCharacters, recordedReceived, writer));
        writer->Close();
        recorded = writer->Written();
        int againReceived = 0;
        notRecording = std::max(notRecording, WindowBitsPerSecond(kSelfCharacters, againReceived));
    }
    std::printf("  recording: both windows %.0f bits/s (best of 3; the last run %d received, %llu recorded); "
                "not recording %.0f bits/s (best of 4); ratio recording / not recording %.2f\n",
        recording, recordedReceived, recorded, notRecording, recording / notRecording);
    // A shared machine's other work comes and goes: the best of three runs
    // of each length.
    double short_ = 0;
    double long_ = 0;
    for (int run = 0; run < 3; ++run) {
        short_ = std::max(short_, PeerRun(kShortPeerCharacters));
        long_ = std::max(long_, PeerRun(kPeerCharacters));
    }
    std::printf("two processes, %d characters: %.0f bits/s (target >= 20000), %.2f of the bare link (target "
                ">= 0.3), %.2f of the %d-character rate (target >= 0.8)\n",
        kPeerCharacters, long_, long_ / bare, long_ / short_, kShortPeerCharacters);
    AnimatedCharacter();
    return 0;
}
