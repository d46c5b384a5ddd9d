#include "platform/udp.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

sockaddr_in SocketAddress(std::uint32_t address, std::uint16_t port)
{
    sockaddr_in result {};
    result.sin_family = AF_INET;
    result.sin_port = htons(port);
    result.sin_addr.s_addr = htonl(address);
    return result;
}

int Descriptor(TSocketHandle socket)
{
    return static_cast<int>(socket);
}

int SetOption(TSocketHandle socket, int level, int name, int value)
{
    return ::setsockopt(Descriptor(socket), level, name, &value, sizeof value) == 0 ? 0 : errno;
}

} // namespace

int OpenUdpSocket(bool nonBlocking, TSocketHandle& socket)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | (nonBlocking ? SOCK_NONBLOCK : 0), 0);
    if (fd < 0)
        return errno;
    socket = fd;
    return 0;
}

void CloseSocket(TSocketHandle socket)
{
    ::close(Descriptor(socket));
}

int SetBroadcast(TSocketHandle socket, bool on)
{
    return SetOption(socket, SOL_SOCKET, SO_BROADCAST, on ? 1 : 0);
}

int SetReceiveBufferSize(TSocketHandle socket, int bytes)
{
    return SetOption(socket, SOL_SOCKET, SO_RCVBUF, bytes);
}

int ReportDestinations(TSocketHandle socket)
{
    return SetOption(socket, IPPROTO_IP, IP_PKTINFO, 1);
}

int ReportSystemDrops(TSocketHandle socket)
{
    return SetOption(socket, SOL_SOCKET, SO_RXQ_OVFL, 1);
}

int BindSocket(TSocketHandle socket, std::uint32_t address, std::uint16_t port)
{
    const sockaddr_in local = SocketAddress(address, port);
    return ::bind(Descriptor(socket), reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0 ? 0 : errno;
}

bool IsAddressInUse(int error)
{
    return error == EADDRINUSE;
}

int LocalAddressOf(TSocketHandle socket, std::uint32_t& address, std::uint16_t& port)
{
    sockaddr_in local {};
    socklen_t length = sizeof local;
    if (::getsockname(Descriptor(socket), reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return errno;
    address = ntohl(local.sin_addr.s_addr);
    port = ntohs(local.sin_port);
    return 0;
}

int ConnectSocket(TSocketHandle socket, std::uint32_t address, std::uint16_t port)
{
    const sockaddr_in peer = SocketAddress(address, port);
    return ::connect(Descriptor(socket), reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0 ? 0 : errno;
}

bool IsNetworkUnreachable(int error)
{
    return error == ENETUNREACH;
}

int SendDatagram(TSocketHandle socket, std::uint32_t address, std::uint16_t port, std::string_view bytes)
{
    const sockaddr_in peer = SocketAddress(address, port);
    for (;;) {
        if (::sendto(Descriptor(socket), bytes.data(), bytes.size(), MSG_NOSIGNAL,
                reinterpret_cast<const sockaddr*>(&peer), sizeof peer)
            >= 0)
            return 0;
        if (errno != EINTR)
            return errno;
    }
}

int SendDatagrams(TSocketHandle socket, std::uint32_t address, std::uint16_t port,
    std::span<const std::string> datagrams, std::size_t& sent)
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
        const int done
            = ::sendmmsg(Descriptor(socket), messages.data(), static_cast<unsigned>(count), MSG_NOSIGNAL);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        sent += static_cast<std::size_t>(done);
    }
    return 0;
}

int JoinMulticastGroup(
    TSocketHandle socket, std::uint32_t group, int interfaceIndex, std::uint32_t interfaceAddress)
{
    ip_mreqn request {};
    request.imr_multiaddr.s_addr = htonl(group);
    request.imr_address.s_addr = htonl(interfaceAddress);
    request.imr_ifindex = interfaceIndex;
    return ::setsockopt(Descriptor(socket), IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof request) == 0
        ? 0
        : errno;
}

int SetMulticastSending(TSocketHandle socket, int ttl, int interfaceIndex, std::uint32_t interfaceAddress)
{
    if (const int error = SetOption(socket, IPPROTO_IP, IP_MULTICAST_TTL, ttl))
        return error;
    if (const int error = SetOption(socket, IPPROTO_IP, IP_MULTICAST_LOOP, 1))
        return error;
    ip_mreqn via {};
    via.imr_address.s_addr = htonl(interfaceAddress);
    via.imr_ifindex = interfaceIndex;
    return ::setsockopt(Descriptor(socket), IPPROTO_IP, IP_MULTICAST_IF, &via, sizeof via) == 0 ? 0 : errno;
}
