#include "net/udp_socket.h"

#include "net/socket_error.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The system caps this at its own maximum; the more the socket holds, the
// longer a flood may outrun the receive thread without loss.
constexpr int kReceiveBufferBytes = 8 * 1024 * 1024;

sockaddr_in SocketAddress(TIPv4 address, std::uint16_t port)
{
    sockaddr_in result {};
    result.sin_family = AF_INET;
    result.sin_port = htons(port);
    result.sin_addr.s_addr = htonl(address);
    return result;
}

int NewSocket(int flags)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | flags, 0);
    if (fd < 0)
        throw SystemSocketError(errno);
    return fd;
}

} // namespace

TUdpSocket::TUdpSocket(TUdpSocket&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
{
}

TUdpSocket& TUdpSocket::operator=(TUdpSocket&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

TUdpSocket::~TUdpSocket()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

TUdpSocket TUdpSocket::ForSending()
{
    TUdpSocket socket(NewSocket(0));
    const int off = 0;
    if (::setsockopt(socket.m_fd, SOL_SOCKET, SO_BROADCAST, &off, sizeof off) != 0)
        throw SystemSocketError(errno);
    return socket;
}

TUdpSocket TUdpSocket::BoundTo(std::uint16_t port)
{
    // No SO_REUSEADDR: a second socket on a shared port would silently take
    // the datagrams meant for the first.
    TUdpSocket socket(NewSocket(SOCK_NONBLOCK));
    const sockaddr_in local = SocketAddress(INADDR_ANY, port);
    if (::bind(socket.m_fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        const int err = errno;
        if (err == EADDRINUSE)
            throw TAppError(QStringLiteral("Could not bind socket. Address and port are already in use."));
        throw SystemSocketError(err);
    }
    // Asked for after binding; a refusal only leaves the system's default.
    (void)::setsockopt(socket.m_fd, SOL_SOCKET, SO_RCVBUF, &kReceiveBufferBytes, sizeof kReceiveBufferBytes);
    return socket;
}

std::uint16_t TUdpSocket::LocalPort() const
{
    sockaddr_in local {};
    socklen_t length = sizeof local;
    if (::getsockname(m_fd, reinterpret_cast<sockaddr*>(&local), &length) != 0)
        throw SystemSocketError(errno);
    return ntohs(local.sin_port);
}

void TUdpSocket::SendTo(TIPv4 address, std::uint16_t port, std::string_view bytes)
{
    const sockaddr_in peer = SocketAddress(address, port);
    ssize_t sent;
    do {
        sent = ::sendto(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL,
            reinterpret_cast<const sockaddr*>(&peer), sizeof peer);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0)
        throw SystemSocketError(errno);
}

void TUdpSocket::SendEachTo(
    TIPv4 address, std::uint16_t port, std::span<const std::string> datagrams, std::size_t& sent)
{
    // The most one call takes (the system's UIO_MAXIOV).
    constexpr std::size_t kPerCall = 1024;
    const sockaddr_in peer = SocketAddress(address, port);
    std::vector<iovec> parts(std::min(datagrams.size(), kPerCall));
    std::vector<mmsghdr> messages(parts.size());
    sent = 0;
    while (sent < datagrams.size()) {
        const std::size_t count = std::min(datagrams.size() - sent, kPerCall);
        for (std::size_t i = 0; i < count; ++i) {
            const std::string& datagram = datagrams[sent + i];
            parts[i] = { const_cast<char*>(datagram.data()), datagram.size() };
            msghdr& message = messages[i].msg_hdr;
            message = {};
            message.msg_name = const_cast<sockaddr_in*>(&peer);
            message.msg_namelen = sizeof peer;
            message.msg_iov = &parts[i];
            message.msg_iovlen = 1;
        }
        const int done = ::sendmmsg(m_fd, messages.data(), static_cast<unsigned>(count), MSG_NOSIGNAL);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            throw SystemSocketError(errno);
        }
        sent += static_cast<std::size_t>(done);
    }
}

TIPv4 TUdpSocket::SourceFor(TIPv4 address, std::uint16_t port)
{
    const sockaddr_in peer = SocketAddress(address, port);
    if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0)
        throw SystemSocketError(errno);
    sockaddr_in local {};
    socklen_t length = sizeof local;
    if (::getsockname(m_fd, reinterpret_cast<sockaddr*>(&local), &length) != 0)
        throw SystemSocketError(errno);
    return ntohl(local.sin_addr.s_addr);
}
