// The other copy of the program in the tests that cross processes.
//
//   net_peer HOST
//
// Starts a TNetLink service on a port of the system's choosing, prints
// "port N" and then obeys lines on its standard input:
//   to P          send to HOST:P from now on
//   bit B         SendBit(B)
//   chat HEX      SendChat of these bytes
//   flood N RATE  N bit datagrams "s0", "s1" ... "s9", "s0" ... (digit
//                 i % 10) at about RATE a second, then prints "sent N"
// Every datagram it receives is printed as "bit V" or "chat HEX". It ends
// when its standard input closes.
#include "common/error_report.h"
#include "net/datagram_receivers.h"
#include "net/netlink.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

void Print(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

class TPrintingReceivers final : public TDatagramReceivers, public TBitReceiver, public TChatReceiver {
public:
    TBitReceiver* BitReceiver() override { return this; }
    TChatReceiver* ChatReceiver() override { return this; }
    void ReceiveBit(int value) override { Print("bit " + std::to_string(value)); }
    void ReceiveChat(std::string_view message) override
    {
        Print("chat "
            + QByteArray(message.data(), static_cast<qsizetype>(message.size())).toHex().toStdString());
    }
};

void Flood(TNetLink& link, int count, int rate)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        const auto due = start + std::chrono::microseconds(static_cast<long long>(i) * 1'000'000 / rate);
        if (Clock::now() < due)
            std::this_thread::sleep_until(due);
        link.SendDatagram("s" + std::to_string(i % 10));
    }
    Print("sent " + std::to_string(count));
}

void Obey(TNetSettings& settings, TNetLink& link, const QByteArray& line)
{
    const QList<QByteArray> words = line.trimmed().split(' ');
    const QByteArray& command = words.value(0);
    if (command == "to")
        settings.HostPort = words.value(1).toInt();
    else if (command == "bit")
        link.SendBit(words.value(1).toInt());
    else if (command == "chat")
        link.SendChat(QByteArray::fromHex(words.value(1)).toStdString());
    else if (command == "flood")
        Flood(link, words.value(1).toInt(), words.value(2).toInt());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: net_peer HOST\n", stderr);
        return 2;
    }
    TNetSettings settings;
    settings.Host = argv[1];
    TPrintingReceivers receivers;
    TNetLink link(settings, &receivers);
    link.RestartService(0);
    Print("port " + std::to_string(link.ServicePort()));

    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[4096];
        const ssize_t size = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (size <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, size);
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0;) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            Guarded([&] { Obey(settings, link, line); });
        }
    });
    return QCoreApplication::exec();
}
