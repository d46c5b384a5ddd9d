#include "net/receive_service.h"

#include "net/datagram_format.h"
#include "net/socket_error.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The wait is cut into slices so that a stop is noticed within a second
// even if its wake-up were lost.
constexpr int kWaitSliceMs = 1000;

// The destination address the system reports with the datagram, or the
// any-address when it reports none.
TIPv4 DestinationOf(msghdr& message)
{
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO) {
            in_pktinfo info {};
            std::memcpy(&info, CMSG_DATA(c), sizeof info);
            return ntohl(info.ipi_addr.s_addr);
        }
    }
    return 0;
}

} // namespace

TReceiveService::TReceiveService(TUdpSocket socket, THandler handler, std::atomic<std::uint64_t>& tooLong)
    : m_socket(std::move(socket))
    , m_port(m_socket.LocalPort())
    , m_handler(std::move(handler))
    , m_tooLong(tooLong)
{
    const int on = 1;
    if (::setsockopt(m_socket.Descriptor(), IPPROTO_IP, IP_PKTINFO, &on, sizeof on) != 0)
        throw SystemSocketError(errno);
    m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wake < 0)
        throw SystemSocketError(errno);
    try {
        m_thread = std::thread([this] { Run(); });
    } catch (...) {
        ::close(m_wake);
        throw;
    }
}

TReceiveService::~TReceiveService()
{
    m_stop.store(true);
    const std::uint64_t one = 1;
    (void)!::write(m_wake, &one, sizeof one);
    m_thread.join();
    ::close(m_wake);
}

void TReceiveService::Run()
{
    // One byte more than the largest datagram, so that the system marks
    // a longer one as cut.
    const auto buffer = std::make_unique<char[]>(kMaxUdpPayload + 1);
    while (!m_stop.load()) {
        pollfd waits[2] = { { m_socket.Descriptor(), POLLIN, 0 }, { m_wake, POLLIN, 0 } };
        const int ready = ::poll(waits, 2, kWaitSliceMs);
        if (ready <= 0 || (waits[1].revents & POLLIN))
            continue;
        if (waits[0].revents != 0)
            DrainSocket(buffer.get());
    }
}

void TReceiveService::DrainSocket(char* buffer)
{
    while (!m_stop.load()) {
        sockaddr_in sender {};
        iovec part { buffer, kMaxUdpPayload + 1 };
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))];
        msghdr message {};
        message.msg_name = &sender;
        message.msg_namelen = sizeof sender;
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const ssize_t size = ::recvmsg(m_socket.Descriptor(), &message, 0);
        if (size < 0) {
            if (errno == EINTR)
                continue;
            return; // nothing more for now, or a failure that is swallowed
        }
        if ((message.msg_flags & MSG_TRUNC) || static_cast<std::size_t>(size) > kMaxUdpPayload) {
            m_tooLong.fetch_add(1);
            continue;
        }
        const TEndpoint from { ntohl(sender.sin_addr.s_addr), ntohs(sender.sin_port) };
        const TEndpoint to { DestinationOf(message), m_port };
        try {
            m_handler(from, to, std::string_view(buffer, static_cast<std::size_t>(size)));
        } catch (...) {
            // Everything on the receiving side is swallowed.
        }
    }
}
