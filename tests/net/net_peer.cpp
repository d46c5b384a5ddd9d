// The other copy of the program in the tests that cross processes.
//
//   net_peer HOST [PORT [TTL]]
//
// Starts a TNetLink service on PORT (default: of the system's choosing;
// it joins HOST when that is a group), sending with time-to-live TTL
// (default 1), prints "port N" and then obeys lines on its standard input:
//   to P          send to HOST:P from now on
//   ttl N         send to a group with time-to-live N from now on
//   bit B         SendBit(B)
//   chat HEX      SendChat of these bytes
//   flood N RATE  N bit datagrams "s0", "s1" ... "s9", "s0" ... (digit
//                 i % 10) at about RATE a second (never faster), then
//                 prints "sent N"
//   frames N      N bits 0, 1, 0 ... as the scrambler's fastest sending
//                 hands them over: held, handed to the send thread 512 at
//                 a time and after each 4 ms of work, when the event loop
//                 makes a pass; then prints "sent N"
//   pause MS      does nothing for MS milliseconds, then prints "paused T"
//                 with T the steady clock's microseconds
//   quiet         print received datagrams no more, only count them
//   counts        prints "counts A R S W": datagrams accepted and refused
//                 (by the sender check or the signature), microseconds
//                 from the first accepted one to the last, and why the
//                 last refused one was refused (TRefusalReason)
//   signkey FILE  signs what it sends with the key in FILE from now on
//   trustkey HEX  accepts only datagrams signed by the key HEX: restarts
//                 the service and prints "port N" again
//   tellsent      prints "sent HEX" for every datagram it sends from now on
//   forge SRC HEX sends the bytes HEX to HOST:P through a raw socket, as
//                 if from SRC:P (only inside a test network's namespace)
//   forgeflood SRC N HEX   the same N times, then prints "forged N"
// Every datagram it receives is printed as "bit V" or "chat HEX". It ends
// when its standard input closes.
#include "common/app_error.h"
#include "common/error_report.h"
#include "net/datagram_receivers.h"
#include "net/datagram_tap.h"
#include "net/ipv4_udp_frame.h"
#include "net/netlink.h"
#include "tests/support/paced_sends.h"
#include "tests/support/stdin_commands.h"

#include <QByteArray>
#include <QCoreApplication>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

void Print(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

class TPrintingReceivers final : public TBitReceiver, public TChatReceiver {
public:
    explicit TPrintingReceivers(TNetLink& link)
        : m_bits(link.Receivers().Add<TBitReceiver>(*this))
        , m_chats(link.Receivers().Add<TChatReceiver>(*this))
    {
    }

    bool Quiet = false;
    void ReceiveBit(int value) override
    {
        if (!Quiet)
            Print("bit " + std::to_string(value));
    }
    void ReceiveChat(std::string_view message) override
    {
        if (!Quiet)
            Print("chat "
                + QByteArray(message.data(), static_cast<qsizetype>(message.size())).toHex().toStdString());
    }

private:
    TDatagramReceivers::TRegistration m_bits;
    TDatagramReceivers::TRegistration m_chats;
};

// When the first and the last accepted datagram arrived, on the receive
// thread.
class TTimingTap final : public TDatagramTap {
public:
    void Sent(TEndpoint, TEndpoint, std::string_view) override { }
    void Received(TEndpoint, TEndpoint, std::string_view, bool accepted) override
    {
        if (!accepted)
            return;
        const long long now = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now().time_since_epoch())
                                  .count();
        long long none = 0;
        m_first.compare_exchange_strong(none, now);
        m_last.store(now);
    }
    long long SpanMicroseconds() const { return m_last.load() - m_first.load(); }

private:
    std::atomic<long long> m_first { 0 };
    std::atomic<long long> m_last { 0 };
};

void Flood(TNetLink& link, int count, int rate)
{
    SendPaced(count, rate, [&](int i) { link.SendDatagram("s" + std::to_string(i % 10)); });
    Print("sent " + std::to_string(count));
}

void SendFrames(TNetLink& link, int count)
{
    using Clock = std::chrono::steady_clock;
    constexpr std::chrono::milliseconds kWork { 4 };
    auto passDue = Clock::now() + kWork;
    for (int i = 0; i < count; ++i) {
        link.SendBitInFrame(i % 2);
        if ((i & 63) == 0 && Clock::now() >= passDue) {
            link.FlushBits();
            QCoreApplication::processEvents();
            passDue = Clock::now() + kWork;
        }
    }
    link.FlushBits();
    Print("sent " + std::to_string(count));
}

// Prints every datagram sent, once asked to.
class TSentTap final : public TDatagramTap {
public:
    std::atomic<bool> On { false };
    void Sent(TEndpoint, TEndpoint, std::string_view datagram) override
    {
        if (On.load())
            Print("sent "
                + QByteArray(datagram.data(), static_cast<qsizetype>(datagram.size())).toHex().toStdString());
    }
    void Received(TEndpoint, TEndpoint, std::string_view, bool) override { }
};

// A datagram with a source address of the forger's choosing.
void Forge(const TNetSettings& settings, const QByteArray& source, const std::string& payload, int count)
{
    const int raw = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_RAW);
    if (raw < 0)
        throw TAppError(QStringLiteral("no raw socket"));
    in_addr from {};
    in_addr to {};
    ::inet_pton(AF_INET, source.constData(), &from);
    ::inet_pton(AF_INET, settings.Host.c_str(), &to);
    const auto port = static_cast<std::uint16_t>(settings.HostPort);
    const std::string frame = Ipv4UdpFrame({ ntohl(from.s_addr), port }, { ntohl(to.s_addr), port }, payload);
    sockaddr_in destination {};
    destination.sin_family = AF_INET;
    destination.sin_addr = to;
    for (int i = 0; i < count; ++i)
        (void)::sendto(raw, frame.data(), frame.size(), 0, reinterpret_cast<const sockaddr*>(&destination),
            sizeof destination);
    ::close(raw);
}

struct TPeer {
    TNetSettings& Settings;
    TNetLink& Link;
    TPrintingReceivers& Receivers;
    const TTimingTap& Timing;
    TSentTap& SentTap;
};

void Obey(const TPeer& peer, const QByteArray& line)
{
    TNetSettings& settings = peer.Settings;
    TNetLink& link = peer.Link;
    const QList<QByteArray> words = line.trimmed().split(' ');
    const QByteArray& command = words.value(0);
    if (command == "to")
        settings.HostPort = words.value(1).toInt();
    else if (command == "ttl")
        settings.MulticastTTL = words.value(1).toInt();
    else if (command == "pause") {
        std::this_thread::sleep_for(std::chrono::milliseconds(words.value(1).toInt()));
        Print("paused "
            + std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now().time_since_epoch())
                                 .count()));
    } else if (command == "quiet")
        peer.Receivers.Quiet = true;
    else if (command == "counts")
        Print("counts " + std::to_string(link.AcceptedDatagrams()) + " "
            + std::to_string(link.RefusedDatagrams()) + " " + std::to_string(peer.Timing.SpanMicroseconds())
            + " " + std::to_string(static_cast<int>(link.LastRefusalReason())));
    else if (command == "signkey")
        settings.SignKey = words.value(1).toStdString();
    else if (command == "trustkey") {
        settings.TrustKey = words.value(1).toStdString();
        link.RestartService(link.ServicePort());
        Print("port " + std::to_string(link.ServicePort()));
    } else if (command == "tellsent")
        peer.SentTap.On = true;
    else if (command == "forge")
        Forge(settings, words.value(1), QByteArray::fromHex(words.value(2)).toStdString(), 1);
    else if (command == "forgeflood") {
        Forge(settings, words.value(1), QByteArray::fromHex(words.value(3)).toStdString(),
            words.value(2).toInt());
        Print("forged " + words.value(2).toStdString());
    } else if (command == "bit")
        link.SendBit(words.value(1).toInt());
    else if (command == "chat")
        link.SendChat(QByteArray::fromHex(words.value(1)).toStdString());
    else if (command == "flood")
        Flood(link, words.value(1).toInt(), words.value(2).toInt());
    else if (command == "frames")
        SendFrames(link, words.value(1).toInt());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2 || argc > 4) {
        std::fputs("usage: net_peer HOST [PORT [TTL]]\n", stderr);
        return 2;
    }
    TNetSettings settings;
    settings.Host = argv[1];
    settings.ServerPort = argc > 2 ? std::atoi(argv[2]) : 0;
    settings.HostPort = settings.ServerPort;
    settings.MulticastTTL = argc > 3 ? std::atoi(argv[3]) : 1;
    TNetLink link(settings);
    TPrintingReceivers receivers(link);
    const auto timing = std::make_shared<TTimingTap>();
    link.AddTap(timing);
    const auto sentTap = std::make_shared<TSentTap>();
    link.AddTap(sentTap);
    try {
        link.RestartService(settings.ServerPort);
    } catch (const TAppError& error) {
        std::fprintf(stderr, "net_peer: %s\n", error.Message().toLocal8Bit().constData());
        return 1;
    }
    Print("port " + std::to_string(link.ServicePort()));

    const TStdinCommands commands([&](const QByteArray& line) {
        Guarded([&] { Obey({ settings, link, receivers, *timing, *sentTap }, line); });
    });
    return QCoreApplication::exec();
}
