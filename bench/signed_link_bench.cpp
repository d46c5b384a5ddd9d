// Bits per second from a teacher's copy to a student's at full speed,
// signed (SignKey on the teacher, TrustKey on the student) next to unsigned
// in the same run, taking turns, and the bits lost. The teacher is a second
// process (net_peer) that sends its bits as fast as the scrambler's
// fastest sending does: held for a frame and handed to the send thread,
// signed as they are handed over; the student is this process: its
// receive thread checks every datagram, its user-interface thread
// dispatches. Goal: signed at least 0.9 of unsigned, 0 lost.
#include "net/datagram_receivers.h"
#include "net/lesson_key.h"
#include "net/netlink.h"
#include "tests/net/peer_process.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBits = 200000;
constexpr int kRuns = 3;

class TCountingBits final : public TBitReceiver {
public:
    long Bits = 0;
    Clock::time_point First;
    Clock::time_point Last;
    void ReceiveBit(int) override
    {
        Last = Clock::now();
        if (Bits++ == 0)
            First = Last;
    }
};

struct TRun {
    double BitsPerSecond = 0;
    long Lost = 0;
    std::uint64_t Dropped = 0;
};

TRun Run(const std::string& keyFile, const std::string& trustKey)
{
    TNetSettings settings;
    settings.Host = "127.0.0.1";
    settings.TrustKey = trustKey;
    TNetLink student(settings);
    TCountingBits bits;
    const auto registration = student.Receivers().Add<TBitReceiver>(bits);
    student.RestartService(0);

    TPeerProcess teacher(QStringLiteral(NET_PEER_PATH), {}, { QStringLiteral("127.0.0.1") });
    (void)teacher.NextLine();
    teacher.Tell("to " + std::to_string(student.ServicePort()));
    if (!keyFile.empty())
        teacher.Tell("signkey " + keyFile);
    teacher.Tell("frames " + std::to_string(kBits));
    // Until the teacher has sent them all and no bit came for half a
    // second.
    const auto sentLine = "sent " + std::to_string(kBits);
    QElapsedTimer quiet;
    quiet.start();
    long seen = 0;
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (bits.Bits != seen) {
            seen = bits.Bits;
            quiet.restart();
        }
        const auto& lines = teacher.Lines();
        const bool sent = std::find(lines.begin(), lines.end(), sentLine) != lines.end();
        if ((sent && (bits.Bits == kBits || quiet.elapsed() > 500)) || quiet.elapsed() > 20000)
            break;
    }
    const double seconds = std::chrono::duration<double>(bits.Last - bits.First).count();
    return { seconds > 0 ? static_cast<double>(bits.Bits) / seconds : 0, kBits - bits.Bits,
        student.DroppedDatagrams() };
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString keyFile = dir.filePath(QStringLiteral("teacher.key"));
    const std::string trustKey = KeyHex(CreateKeyFile(keyFile));
    std::printf("%d bits from a teacher's copy to a student's on loopback at full speed, %d runs each:\n", kBits,
        kRuns);
    std::vector<double> plainRates;
    std::vector<double> signedRates;
    std::vector<double> ratios;
    for (int i = 0; i < kRuns; ++i) {
        const TRun plain = Run({}, {});
        const TRun signedRun = Run(keyFile.toStdString(), trustKey);
        plainRates.push_back(plain.BitsPerSecond);
        signedRates.push_back(signedRun.BitsPerSecond);
        ratios.push_back(signedRun.BitsPerSecond / plain.BitsPerSecond);
        std::printf("  run %d: unsigned (baseline) %8.0f bits/s, %ld lost; signed %8.0f bits/s, %ld lost "
                    "(%llu refused or dropped); signed / unsigned %.2f\n",
            i + 1, plain.BitsPerSecond, plain.Lost, signedRun.BitsPerSecond, signedRun.Lost,
            static_cast<unsigned long long>(signedRun.Dropped), ratios.back());
    }
    std::printf("  median: unsigned %.0f bits/s, signed %.0f bits/s, signed / unsigned %.2f (range %.2f-%.2f; "
                "goal: at least 0.9, 0 lost)\n",
        Median(plainRates), Median(signedRates), Median(ratios), *std::min_element(ratios.begin(), ratios.end()),
        *std::max_element(ratios.begin(), ratios.end()));
    return 0;
}
