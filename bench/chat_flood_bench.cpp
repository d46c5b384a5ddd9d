// A flood of 20,000 chat datagrams of 1,000 bytes from loopback, then one
// more line: how long until that line shows, how long the user-interface
// thread went without answering, and the memory the flood left behind,
// next to the bare link (the same flood to a receiver with no window); then
// 200 of the largest chat lines (13 MB), and the memory they leave.

#include "core/mycrypt_cipher.h"
#include "tests/support/resident_memory.h"
#include "tests/support/ui_wait_probe.h"
#include "tests/support/wait.h"
#include "tests/support/workbench_host.h"
#include "windows/memo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <arpa/inet.h>
#include <cstdio>
#include <functional>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A plain loopback sender, the flood's source.
class TLoopbackSender {
public:
    explicit TLoopbackSender(int port)
        : m_socket(::socket(AF_INET, SOCK_DGRAM, 0))
    {
        m_to.sin_family = AF_INET;
        m_to.sin_port = htons(static_cast<std::uint16_t>(port));
        m_to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    }
    ~TLoopbackSender() { ::close(m_socket); }
    void Send(const QByteArray& datagram)
    {
        (void)!::sendto(m_socket, datagram.constData(), static_cast<std::size_t>(datagram.size()), 0,
            reinterpret_cast<const sockaddr*>(&m_to), sizeof m_to);
    }

private:
    int m_socket;
    sockaddr_in m_to {};
};

constexpr int kFlood = 20000;
constexpr int kDatagramBytes = 1000;

QByteArray ChatDatagram(const std::string& plain)
{
    const std::string cipher = TMyCrypt::EncryptText(plain);
    return QByteArray::fromStdString(
        std::string("c") + char(cipher.size() & 0xFF) + char(cipher.size() >> 8) + cipher);
}

// Floods port, then sends the last line until seen() holds; the seconds
// from the flood's start, and the longest the event loop went unanswered.
std::pair<double, double> Flood(int port, const std::function<bool()>& seen)
{
    TLoopbackSender socket(port);
    const QByteArray flood = ChatDatagram(std::string(kDatagramBytes - 3, 'f'));
    const QByteArray last = ChatDatagram("last");
    QElapsedTimer clock;
    clock.start();
    TUiWaitProbe probe;
    for (int i = 0; i < kFlood; ++i)
        socket.Send(flood);
    // The wait that counts begins once the flood has been sent.
    probe.Start();
    // The kernel may drop part of a flood, the last line too.
    for (int attempt = 0; attempt < 300; ++attempt) {
        socket.Send(last);
        if (WaitFor(seen, 2000))
            break;
    }
    probe.Stop();
    return { static_cast<double>(clock.nsecsElapsed()) / 1e9, probe.LongestMilliseconds() / 1e3 };
}

class TBareChat final : public TChatReceiver {
public:
    void ReceiveChat(std::string_view message) override
    {
        ++Received;
        Last = TMyCrypt::DecryptText(message);
    }
    int Received = 0;
    std::string Last;
};

// The largest chat lines there are, kLargeFlood of them, paced so that
// the kernel drops few: the memory of the chat window's copy before and
// after, next to the same lines through the link alone in the same run.
void LargeLines()
{
    constexpr int kLargeFlood = 200;
    constexpr int kPace = 32;
    const QByteArray line = ChatDatagram(std::string(65507 - 3, 'L'));
    // The longest the event loop went unanswered while they came.
    const auto flood = [&](int port, const std::function<int()>& dispatched) {
        TUiWaitProbe probe;
        probe.Start();
        TLoopbackSender socket(port);
        for (int i = 0; i < kLargeFlood; ++i) {
            socket.Send(line);
            if (i % kPace == kPace - 1)
                WaitFor([&] { return dispatched() >= i + 1 - kPace; }, 2000);
        }
        WaitFor([&] { return dispatched() >= kLargeFlood; }, 5000);
        probe.Stop();
        return probe.LongestMilliseconds();
    };
    TNetSettings settings;
    settings.Host = "localhost";
    TBareChat bare;
    long before = ResidentKiB();
    double bareWait = 0;
    {
        TNetLink link(settings);
        const auto receiving = link.Receivers().Add<TChatReceiver>(bare);
        link.RestartService(0);
        bareWait = flood(link.ServicePort(), [&] { return bare.Received; });
    }
    std::printf("%d chat lines of 65,504 bytes: bare link %d received, longest wait %.1f ms, memory %ld -> %ld "
                "KiB (+%ld)\n",
        kLargeFlood, bare.Received, bareWait, before, ResidentKiB(), ResidentKiB() - before);
    TWorkbenchHost host;
    TForm_chat* chat = host.OpenChat();
    QCoreApplication::processEvents();
    before = ResidentKiB();
    const double wait = flood(host.Link.ServicePort(), [&] { return host.ChatsDispatched; });
    WaitFor([&] { return !chat->ReceivedPending(); });
    std::printf("  chat window: %d received, longest wait %.1f ms, memory %ld -> %ld KiB (+%ld), box %d blocks, "
                "%d characters\n",
        host.ChatsDispatched, wait, before, ResidentKiB(), ResidentKiB() - before,
        chat->Memo1->document()->blockCount() - 1, chat->Memo1->document()->characterCount() - 1);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    TNetSettings settings;
    settings.Host = "localhost";
    TBareChat bare;
    TNetLink link(settings);
    const auto receiving = link.Receivers().Add<TChatReceiver>(bare);
    link.RestartService(0);
    const auto [bareSeconds, bareGap] = Flood(link.ServicePort(), [&] { return bare.Last == "last"; });
    std::printf("bare link: last line after %.2f s (%d of %d flood lines received, %llu lost in the system), "
                "longest wait %.3f s\n",
        bareSeconds, bare.Received - 1, kFlood, static_cast<unsigned long long>(link.LostDatagrams()), bareGap);

    TWorkbenchHost host;
    TForm_chat* chat = host.OpenChat();
    host.OpenDescrembler();
    QCoreApplication::processEvents();
    const long before = ResidentKiB();
    const auto [seconds, gap] = Flood(host.Link.ServicePort(), [&] {
        const QTextBlock end = chat->Memo1->document()->lastBlock();
        return end.text().isEmpty() && end.previous().text() == QStringLiteral("last");
    });
    std::printf(
        "chat and descrambler windows: last line shown after %.2f s (%d datagrams dispatched, %llu lost in the "
        "system), longest wait of the user interface %.3f s; memory %ld -> %ld KiB (+%ld), box %d lines\n",
        seconds, host.ChatsDispatched, static_cast<unsigned long long>(host.Link.LostDatagrams()), gap, before, ResidentKiB(), ResidentKiB() - before,
        static_cast<int>(MemoText(chat->Memo1).count(QStringLiteral("\r\n"))));
    LargeLines();
    return 0;
}
