// A copy with the descrambler and chat windows open under a bit flood:
// 5,000,000 bit datagrams (or the count given) at 142,000 a second from
// another process, then, one second after the flood ends, one chat line.
// Prints how long the line took to show, the longest the user-interface
// thread did not answer, and the bits dispatched and lost, next to the
// same chat line sent with no flood, in the same run.
#include "core/mycrypt_cipher.h"
#include "tests/net/peer_process.h"
#include "tests/support/workbench_host.h"
#include "windows/memo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr long kRate = 142000;

std::string ChatCommand(const std::string& text)
{
    return "chat " + QByteArray::fromStdString(TMyCrypt::EncryptText(text)).toHex().toStdString();
}

// Lets events run until the chat window shows text; returns the seconds
// that took.
double SecondsUntilShown(TWorkbenchHost& host, const QString& text)
{
    QElapsedTimer clock;
    clock.start();
    while (!MemoText(host.Registry.Form_chat->Memo1).contains(text))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const long bits = argc > 1 ? std::atol(argv[1]) : 5000000;

    TWorkbenchHost host;
    host.OpenDescrembler();
    host.OpenChat();
    TPeerProcess peer(QStringLiteral(NET_PEER_PATH), {}, { QStringLiteral("127.0.0.1") });
    const std::string port = peer.NextLine().substr(5);
    host.Settings.HostPort = std::stoi(port);
    peer.Tell("to " + std::to_string(host.Link.ServicePort()));

    peer.Tell(ChatCommand("no flood"));
    const double baseline = SecondsUntilShown(host, QStringLiteral("no flood"));

    // The user interface's answer: the longest gap between ticks of a
    // 10 ms timer while the flood runs.
    QElapsedTimer sinceTick;
    sinceTick.start();
    qint64 longestGapNs = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longestGapNs = std::max(longestGapNs, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });
    ticks.start(10);

    const int bitsBefore = host.BitsDispatched;
    peer.Tell("flood " + std::to_string(bits) + " " + std::to_string(kRate));
    peer.Tell("pause 1000");
    peer.Tell(ChatCommand("after the flood"));
    while (!MemoText(host.Registry.Form_chat->Memo1).contains(QStringLiteral("after the flood")))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The peer's clock is this one's: steady_clock is the system's
    // monotonic clock for every process.
    const long long shownAt = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
                                  .count();
    ticks.stop();
    const int dispatched = host.BitsDispatched - bitsBefore;
    long long chatSentAt = 0;
    for (const std::string& line : peer.Lines())
        if (line.rfind("paused ", 0) == 0)
            chatSentAt = std::stoll(line.substr(7));

    std::printf("baseline: a chat line with no flood shows after %.3f s\n", baseline);
    std::printf(
        "flood of %ld bits at %ld/s; the line sent 1 s after it ended shows %.3f s after it was sent\n", bits,
        kRate, static_cast<double>(shownAt - chatSentAt) / 1e6);
    std::printf("  user interface: longest answer %.0f ms; bits dispatched %d, lost %ld\n",
        static_cast<double>(longestGapNs) / 1e6, dispatched, bits - dispatched);
    return 0;
}
