// Bits per second from a teacher's link to a student's, signed (SignKey on
// the teacher, TrustKey on the student) next to unsigned in the same run,
// and the longest wait of the student's user-interface thread meanwhile.
// The teacher sends on a thread of its own, keeping at most kWindow bits
// outstanding, so that no bit is lost to a full socket buffer; the
// student's receive thread verifies, its user-interface thread dispatches.
#include "net/datagram_receivers.h"
#include "net/lesson_key.h"
#include "net/netlink.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr long kBits = 60000;
constexpr long kWindow = 128;

class TCountingReceivers final : public TBitReceiver {
public:
    std::atomic<long> Bits { 0 };
    void ReceiveBit(int) override { Bits.fetch_add(1); }
};

struct TRun {
    double BitsPerSecond;
    double LongestWaitMs;
    long Lost;
};

TRun Run(const std::string& keyFile, const std::string& trustKey)
{
    TNetSettings studentSettings;
    studentSettings.Host = "127.0.0.1";
    studentSettings.TrustKey = trustKey;
    TCountingReceivers receivers;
    TNetLink student(studentSettings);
    const auto receiving = student.Receivers().Add<TBitReceiver>(receivers);
    student.RestartService(0);

    // The user interface's longest wait: the largest gap between ticks of a
    // timer that asks to run every millisecond.
    QElapsedTimer sinceTick;
    sinceTick.start();
    qint64 longestNs = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
        longestNs = std::max(longestNs, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });
    tick.start(1);

    std::atomic<bool> done { false };
    long lost = 0;
    const auto start = Clock::now();
    std::thread sender([&] {
        TNetSettings teacherSettings;
        teacherSettings.Host = "127.0.0.1";
        teacherSettings.HostPort = student.ServicePort();
        teacherSettings.SignKey = keyFile;
        TNetLink teacher(teacherSettings);
        for (long sent = 0; sent < kBits; ++sent) {
            const auto stalledSince = Clock::now();
            while (sent - receivers.Bits.load() - lost >= kWindow) {
                if (Clock::now() - stalledSince > std::chrono::milliseconds(100))
                    lost = sent - receivers.Bits.load();
                std::this_thread::yield();
            }
            teacher.SendBit(static_cast<int>(sent & 1));
        }
        done = true;
    });
    QEventLoop loop;
    while (!done.load() || receivers.Bits.load() + lost < kBits) {
        loop.processEvents(QEventLoop::AllEvents, 5);
        if (done.load() && Clock::now() - start > std::chrono::seconds(60))
            break;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    sender.join();
    return { static_cast<double>(receivers.Bits.load()) / seconds, static_cast<double>(longestNs) / 1e6,
        lost };
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString keyFile = dir.filePath(QStringLiteral("teacher.key"));
    const std::string trustKey = KeyHex(CreateKeyFile(keyFile));
    std::printf("%ld bits from a teacher's link to a student's on loopback, best of 3 runs each:\n", kBits);
    TRun plain { 0, 0, 0 };
    TRun signedRun { 0, 0, 0 };
    // Taking turns, so that the machine's other load falls on both alike.
    for (int i = 0; i < 3; ++i) {
        const TRun p = Run({}, {});
        const TRun s = Run(keyFile.toStdString(), trustKey);
        if (p.BitsPerSecond > plain.BitsPerSecond)
            plain = p;
        if (s.BitsPerSecond > signedRun.BitsPerSecond)
            signedRun = s;
    }
    std::printf("  unsigned (baseline): %9.0f bits/s, longest user-interface wait %6.1f ms, %ld lost\n",
        plain.BitsPerSecond, plain.LongestWaitMs, plain.Lost);
    std::printf("  signed and verified: %9.0f bits/s, longest user-interface wait %6.1f ms, %ld lost\n",
        signedRun.BitsPerSecond, signedRun.LongestWaitMs, signedRun.Lost);
    std::printf("  signed / unsigned: %.2f (goal: at least 10,000 bits/s signed)\n",
        signedRun.BitsPerSecond / plain.BitsPerSecond);
    return 0;
}
