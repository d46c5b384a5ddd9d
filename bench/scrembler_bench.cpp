// Bits per second of the scrambler demonstration.
//
// 1. One copy sending to itself with both windows open, animation off and
//    every lamp repainting (offscreen), next to the link alone in one
//    process: the same bits sent, received and dispatched through TNetLink
//    to a descrambler engine with no window, the event loop run after each.
// 2. A 1,000- and a 10,000-character line to a second process that hosts
//    the descrambler: the rates end to end, the bits lost (must be 0) and
//    the longest wait of each side's user interface while the bits flow (a
//    1 ms timer probe; the sender's also from the key press on),
//    next to the bare link between two processes measured in turn with it:
//    a loop of plain sendto to a process blocking in recv for each
//    datagram, and one of sendmmsg to a process reading with recvmmsg
//    (targets: at least 1.0 of the plain loop, 0 lost, waits within 16 ms;
//    at least 0.8 of the 1,000-character rate: the cost per bit does not
//    grow with the line).
// 3. One animated character: 8 pauses of 800 ms that run the event loop
//    (target 6.4 s within 1 %).
//
// With --peer only part 2's 10,000-character runs and their baselines are
// made; with --program only the program's three runs (for profiling).

#include "net/capture_writer.h"
#include "net/lesson_key.h"
#include "tests/support/wait.h"
#include "tests/support/ui_wait_probe.h"
#include "tests/support/workbench_host.h"
#include "windows/char_mask_edit.h"
#include "windows/start_reg_edit.h"

#include <QApplication>
#include <QMetaObject>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <ctime>
#include <functional>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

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
class TBareReceivers final : public TBitReceiver, private TDescremblerOwner {
public:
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

double InProcessLinkBitsPerSecond(int bits)
{
    TNetSettings settings;
    settings.Host = "localhost";
    TBareReceivers receivers;
    TNetLink link(settings);
    const auto receiving = link.Receivers().Add<TBitReceiver>(receivers);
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

long long MonotonicNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// The value of the report line that starts with key and a blank.
QByteArray ReportValue(const QList<QByteArray>& report, const QByteArray& key)
{
    for (const QByteArray& line : report)
        if (line.startsWith(key + ' '))
            return line.mid(key.size() + 1);
    return {};
}

// Calls its action on the user-interface thread at the first datagram
// sent (a frame's datagrams are sent, and tapped, on the send thread).
class TFirstSent final : public TDatagramTap {
public:
    explicit TFirstSent(std::function<void()> action)
        : m_action(std::move(action))
    {
    }
    void Sent(TEndpoint, TEndpoint, std::string_view) override
    {
        if (m_action)
            QMetaObject::invokeMethod(qApp, std::exchange(m_action, nullptr), Qt::QueuedConnection);
    }
    void Received(TEndpoint, TEndpoint, std::string_view, bool) override { }

private:
    std::function<void()> m_action;
};

struct TRun {
    double BitsPerSecond = 0;
    long Lost = 0;
    double SenderWaitMs = 0;
    double ReceiverWaitMs = 0;
};

// The bare link between two processes: bits datagrams "s0"/"s1" from this
// process to bare_udp_peer, one sendto each, or sendmmsg by 256.
TRun BareTwoProcessRun(int bits, bool batched)
{
    QProcess peer;
    peer.start(QStringLiteral(BARE_UDP_PEER_PATH),
        { batched ? QStringLiteral("recvmmsg") : QStringLiteral("recv"), QString::number(bits),
            QStringLiteral("1000") });
    if (!peer.waitForStarted() || !WaitFor([&] { return peer.canReadLine(); })) {
        std::puts("bare peer did not start");
        return {};
    }
    const int port = peer.readLine().trimmed().mid(5).toInt();
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const char datagrams[2][2] = { { 's', '0' }, { 's', '1' } };
    const long long start = MonotonicNanoseconds();
    if (!batched) {
        for (int i = 0; i < bits; ++i)
            ::sendto(fd, datagrams[i & 1], 2, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    } else {
        constexpr int kBatch = 256;
        std::vector<iovec> parts(kBatch);
        std::vector<mmsghdr> messages(kBatch);
        for (int i = 0; i < bits; i += kBatch) {
            const int count = std::min(kBatch, bits - i);
            for (int k = 0; k < count; ++k) {
                parts[k] = { const_cast<char*>(datagrams[(i + k) & 1]), 2 };
                messages[k].msg_hdr = {};
                messages[k].msg_hdr.msg_name = &to;
                messages[k].msg_hdr.msg_namelen = sizeof to;
                messages[k].msg_hdr.msg_iov = &parts[k];
                messages[k].msg_hdr.msg_iovlen = 1;
            }
            for (int sent = 0; sent < count;) {
                const int done = ::sendmmsg(fd, messages.data() + sent, count - sent, 0);
                if (done < 0)
                    break;
                sent += done;
            }
        }
    }
    ::close(fd);
    peer.waitForFinished(600000);
    const QList<QByteArray> report = peer.readAllStandardOutput().split('\n');
    const long received = ReportValue(report, "datagrams").toLong();
    const long long last = ReportValue(report, "last").toLongLong();
    TRun run;
    run.Lost = bits - received;
    run.BitsPerSecond
        = last > start ? static_cast<double>(received) / (static_cast<double>(last - start) / 1e9) : 0;
    return run;
}

// The event loop runs for ms, as a program's does while its user reads.
void RunEventLoopFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    WaitFor([&] { return clock.elapsed() >= ms; });
}

// A teacher's key: the signing key's file and the key the peer trusts.
struct TSigning {
    QString KeyFile;
    QString TrustKey;
};

// Bits per second end to end (0 when the run failed), bits lost and the
// longest waits of both sides; signed with signing's key when given.
TRun PeerRun(int characters, const TSigning* signing = nullptr)
{
    const int bits = (characters + 1) * 8;
    QProcess peer;
    QStringList arguments { QStringLiteral("5"), QString::number(bits), QStringLiteral("600000") };
    if (signing)
        arguments << QStringLiteral("trust") << signing->TrustKey;
    peer.start(QStringLiteral(SCREMBLER_PEER_PATH), arguments);
    if (!peer.waitForStarted() || !WaitFor([&] { return peer.canReadLine(); })) {
        std::puts("peer did not start");
        return {};
    }
    const QByteArray portLine = peer.readLine().trimmed();

    TWorkbenchHost host;
    host.Settings.HostPort = portLine.mid(5).toInt();
    // As the program does with the settings read, the signing key is read
    // as the service starts, which in the program is long before a lesson:
    // its chain is made by then.
    if (signing) {
        host.Settings.SignKey = signing->KeyFile.toStdString();
        host.Link.RestartService(0);
        RunEventLoopFor(500);
    }
    TForm_scrembler* scrembler = host.OpenScrembler();
    scrembler->JvSpinEdit_Start_Reg->SetValue(5);
    // The window is shown, as a user sees it before typing the line.
    RunEventLoopFor(100);
    // One probe from the key press on (the line field takes the long line
    // then), one from the first bit on, while the bits flow.
    TUiWaitProbe fromKeyPress;
    TUiWaitProbe flowing;
    auto firstBit = std::make_shared<TFirstSent>([&] { flowing.Start(); });
    host.Link.AddTap(firstBit);
    const long long start = MonotonicNanoseconds();
    fromKeyPress.Start();
    scrembler->Edit1->setText(QString::fromStdString(Line(characters)));
    scrembler->Edit1KeyPress(QChar(13));
    WaitFor([&] { return !scrembler->Busy(); }, 600000);
    fromKeyPress.Stop();
    flowing.Stop();
    host.Link.RemoveTap(firstBit.get());
    const double sendSeconds = static_cast<double>(MonotonicNanoseconds() - start) / 1e9;
    // The event loop runs on, as the program's does: it sends the keys of
    // a signed run's last bits when their time comes.
    WaitFor([&] { return peer.state() == QProcess::NotRunning; }, 600000);
    const QList<QByteArray> report = peer.readAllStandardOutput().split('\n');
    const int received = ReportValue(report, "bits").toInt();
    const QByteArray tail = QByteArray::fromHex(ReportValue(report, "text"));
    const double allSeconds = static_cast<double>(ReportValue(report, "last").toLongLong() - start) / 1e9;
    const std::string expected = Line(characters).substr(characters - 1000) + "\r\n";
    TRun run;
    run.BitsPerSecond = allSeconds > 0 ? received / allSeconds : 0;
    run.Lost = bits - received;
    run.SenderWaitMs = flowing.LongestMilliseconds();
    run.ReceiverWaitMs = ReportValue(report, "wait").toDouble();
    std::printf(
        "two processes, %d characters%s: sent in %.2f s, received in %.2f s, %.0f bits/s; longest wait "
        "of the sender %.1f ms while bits flow, %.1f ms from the key press (ended %.0f ms into the run), "
        "of the receiver %.1f ms\n",
        characters, signing ? ", signed" : "", sendSeconds, allSeconds, run.BitsPerSecond, run.SenderWaitMs,
        fromKeyPress.LongestMilliseconds(), fromKeyPress.LongestEndedMilliseconds(), run.ReceiverWaitMs);
    std::printf("  bits lost: %ld of %d (the receiving link dropped %s, lost in the system %s); last 1000 "
                "characters %s\n",
        run.Lost, bits, ReportValue(report, "dropped").constData(), ReportValue(report, "lost").constData(),
        tail.toStdString() == expected ? "exact" : "WRONG");
    return run;
}

// The lowest and highest of a figure over runs.
struct TRange {
    double Low = 0;
    double High = 0;
    bool Any = false;

    void Add(double value)
    {
        Low = Any ? std::min(Low, value) : value;
        High = Any ? std::max(High, value) : value;
        Any = true;
    }
};

// Part 2: the program's runs and the bare loops' in turn, so that the
// machine's other work weighs on them alike.
void TwoProcessRuns(int runs, bool withShortLine)
{
    const int bits = (kPeerCharacters + 1) * 8;
    QTemporaryDir keys;
    TSigning signing { keys.filePath(QStringLiteral("teacher.key")), {} };
    signing.TrustKey = QString::fromLatin1(KeyHex(CreateKeyFile(signing.KeyFile)));
    TRange plain, batched, program, shortProgram, ratio, senderWait, receiverWait, signedRatio;
    long lost = 0, plainLost = 0, batchedLost = 0, signedLost = 0;
    for (int run = 0; run < runs; ++run) {
        const TRun bare = BareTwoProcessRun(bits, false);
        const TRun bareBatched = BareTwoProcessRun(bits, true);
        const TRun ours = PeerRun(kPeerCharacters);
        const TRun signedRun = PeerRun(kPeerCharacters, &signing);
        signedRatio.Add(ours.BitsPerSecond > 0 ? signedRun.BitsPerSecond / ours.BitsPerSecond : 0);
        signedLost += signedRun.Lost;
        if (withShortLine)
            shortProgram.Add(PeerRun(kShortPeerCharacters).BitsPerSecond);
        std::printf(
            "  bare sendto/recv %.0f bits/s (%ld lost), bare sendmmsg/recvmmsg %.0f bits/s (%ld lost)\n",
            bare.BitsPerSecond, bare.Lost, bareBatched.BitsPerSecond, bareBatched.Lost);
        plain.Add(bare.BitsPerSecond);
        batched.Add(bareBatched.BitsPerSecond);
        program.Add(ours.BitsPerSecond);
        ratio.Add(bare.BitsPerSecond > 0 ? ours.BitsPerSecond / bare.BitsPerSecond : 0);
        senderWait.Add(ours.SenderWaitMs);
        receiverWait.Add(ours.ReceiverWaitMs);
        lost += ours.Lost;
        plainLost += bare.Lost;
        batchedLost += bareBatched.Lost;
    }
    std::printf(
        "two processes, %d characters over %d runs: program %.0f-%.0f bits/s (%ld lost); "
        "bare sendto/recv %.0f-%.0f bits/s (%ld lost); bare sendmmsg/recvmmsg %.0f-%.0f bits/s (%ld lost)\n",
        kPeerCharacters, runs, program.Low, program.High, lost, plain.Low, plain.High, plainLost, batched.Low,
        batched.High, batchedLost);
    std::printf(
        "  program / bare sendto loop of the same turn: %.2f-%.2f (target >= 1.0); longest wait: sender "
        "%.1f-%.1f ms, receiver %.1f-%.1f ms (target <= 16)\n",
        ratio.Low, ratio.High, senderWait.Low, senderWait.High, receiverWait.Low, receiverWait.High);
    std::printf("  signed / unsigned of the same turn: %.2f-%.2f (target >= 0.9), %ld signed bits lost\n",
        signedRatio.Low, signedRatio.High, signedLost);
    if (withShortLine)
        std::printf("  %d-character rate / best %d-character rate: %.2f (target >= 0.8)\n", kPeerCharacters,
            kShortPeerCharacters, program.High / shortProgram.High);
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
    if (QCoreApplication::arguments().contains(QStringLiteral("--peer"))) {
        TwoProcessRuns(3, false);
        return 0;
    }
    if (QCoreApplication::arguments().contains(QStringLiteral("--program"))) {
        for (int run = 0; run < 3; ++run)
            PeerRun(kPeerCharacters);
        return 0;
    }

    const int bits = (kSelfCharacters + 1) * 8;
    const double inProcess = InProcessLinkBitsPerSecond(bits);
    int received = 0;
    const double windows = WindowBitsPerSecond(kSelfCharacters, received);
    std::printf("one copy to itself, %d bits: the link alone in one process (events run after each bit) "
                "%.0f bits/s, both windows %.0f bits/s (%d received), windows / link alone %.2f\n",
        bits, inProcess, windows, received, windows / inProcess);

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
    TwoProcessRuns(3, true);
    AnimatedCharacter();
    return 0;
}
