#include "common/app_error.h"
#include "net/datagram_receivers.h"
#include "net/netlink.h"
#include "net/sender_check.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <arpa/inet.h>
#include <cstdint>
#include <cstdlib>
#include <netinet/in.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

class TRecorder final : public TBitReceiver, public TChatReceiver {
public:
    explicit TRecorder(TNetLink& link)
        : m_bits(link.Receivers().Add<TBitReceiver>(*this))
        , m_chats(link.Receivers().Add<TChatReceiver>(*this))
    {
    }

    std::vector<std::string> Got; // "s" + bit, or "c" + message
    void ReceiveBit(int value) override { Got.push_back("s" + std::to_string(value)); }
    void ReceiveChat(std::string_view message) override { Got.push_back("c" + std::string(message)); }

private:
    TDatagramReceivers::TRegistration m_bits;
    TDatagramReceivers::TRegistration m_chats;
};

int SocketOn(const char* address)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in local {};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, address, &local.sin_addr);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
        std::abort();
    return fd;
}

// What Host stands for, by the first byte: a loopback address (every
// loopback sender is heard), an address nobody here sends from, or none.
TIPv4 PeerFor(std::uint8_t choice)
{
    switch (choice % 3) {
    case 0:
        return 0x7F000001;
    case 1:
        return 0xC0000201; // 192.0.2.1
    default:
        throw TAppError(QStringLiteral("Socket error #11001\nHost not found."));
    }
}

} // namespace

// Datagrams from the input, each "length, sender, bytes", sent over real
// loopback sockets to a link's service: every one is read, checked and
// either refused or dispatched, the accepted ones in their order and each
// exactly as a direct dispatch of its bytes would give.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_receive_path";
    static char* argv[] = { name, nullptr };
    static QCoreApplication app(argc, argv);
    static const int senders[2] = { SocketOn("127.0.0.1"), SocketOn("127.0.0.2") };
    if (size == 0)
        return 0;

    TNetSettings settings;
    settings.Host = "peer";
    TNetLink link(settings);
    TRecorder recorder(link);
    const std::uint8_t choice = data[0];
    link.SetResolver([choice](std::string_view) { return PeerFor(choice); });
    link.RestartService(0);
    sockaddr_in service {};
    service.sin_family = AF_INET;
    service.sin_port = htons(static_cast<std::uint16_t>(link.ServicePort()));
    service.sin_addr.s_addr = htonl(INADDR_LOOPBACK);

    std::vector<std::string> sent;
    const TNetSettings none;
    TNetLink direct(none);
    TRecorder expected(direct);
    for (std::size_t at = 1; at + 2 <= size && sent.size() < 64;) {
        const std::size_t length = std::min<std::size_t>(data[at], size - at - 2);
        const int sender = senders[data[at + 1] & 1];
        const std::string datagram(reinterpret_cast<const char*>(data + at + 2), length);
        at += 2 + length;
        if (::sendto(sender, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&service),
                sizeof service)
            != static_cast<ssize_t>(datagram.size()))
            std::abort();
        sent.push_back(datagram);
    }
    const QDeadlineTimer deadline(10000);
    while (link.AcceptedDatagrams() + link.RefusedDatagrams() < sent.size()) {
        if (deadline.hasExpired())
            std::abort(); // a datagram was lost on the way in
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    const bool heard = link.PeerAddress() && IsLoopback(*link.PeerAddress());
    if (link.AcceptedDatagrams() != (heard ? sent.size() : 0))
        std::abort();
    if (heard) {
        for (const std::string& datagram : sent)
            direct.DispatchDatagram(datagram);
    }
    while (recorder.Got.size() < expected.Got.size() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    QCoreApplication::processEvents();
    if (recorder.Got != expected.Got)
        std::abort();
    return 0;
}
