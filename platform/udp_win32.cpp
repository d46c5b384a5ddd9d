#include "platform/udp.h"

#include "platform/windows_sockets_win32.h"

#include <mswsock.h>
#include <ws2tcpip.h>

// Off: an earlier send's "port unreachable" would otherwise fail the next
// receive on the socket.
#ifndef SIO_UDP_CONNRESET
#define SIO_UDP_CONNRESET _WSAIOW(IOC_VENDOR, 12)
#endif

void StartWindowsSockets()
{
    static const bool started = [] {
        WSADATA data {};
        return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    (void)started;
}

namespace {

SOCKET Native(TSocketHandle socket)
{
    return static_cast<SOCKET>(socket);
}

sockaddr_in SocketAddress(std::uint32_t address, std::uint16_t port)
{
    sockaddr_in result {};
    result.sin_family = AF_INET;
    result.sin_port = ::htons(port);
    result.sin_addr.s_addr = ::htonl(address);
    return result;
}

int SetOption(TSocketHandle socket, int level, int name, DWORD value)
{
    return ::setsockopt(Native(socket), level, name, reinterpret_cast<const char*>(&value), sizeof value) == 0
        ? 0
        : ::WSAGetLastError();
}

// An interface as the group options take it: its address, or where that
// is unknown its index in the form 0.0.0.index; both in network order.
DWORD InterfaceOption(int interfaceIndex, std::uint32_t interfaceAddress)
{
    return ::htonl(interfaceAddress != 0 ? interfaceAddress : static_cast<std::uint32_t>(interfaceIndex));
}

} // namespace

int OpenUdpSocket(bool nonBlocking, TSocketHandle& socket)
{
    StartWindowsSockets();
    const SOCKET native = ::WSASocketW(AF_INET, SOCK_DGRAM, IPPROTO_UDP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    if (native == INVALID_SOCKET)
        return ::WSAGetLastError();
    u_long on = nonBlocking ? 1 : 0;
    BOOL reset = FALSE;
    DWORD returned = 0;
    if (::ioctlsocket(native, FIONBIO, &on) != 0
        || ::WSAIoctl(native, SIO_UDP_CONNRESET, &reset, sizeof reset, nullptr, 0, &returned, nullptr, nullptr)
            != 0) {
        const int error = ::WSAGetLastError();
        ::closesocket(native);
        return error;
    }
    socket = static_cast<TSocketHandle>(native);
    return 0;
}

void CloseSocket(TSocketHandle socket)
{
    ::closesocket(Native(socket));
}

int SetBroadcast(TSocketHandle socket, bool on)
{
    return SetOption(socket, SOL_SOCKET, SO_BROADCAST, on ? TRUE : FALSE);
}

int SetReceiveBufferSize(TSocketHandle socket, int bytes)
{
    return SetOption(socket, SOL_SOCKET, SO_RCVBUF, static_cast<DWORD>(bytes));
}

int ReportDestinations(TSocketHandle socket)
{
    return SetOption(socket, IPPROTO_IP, IP_PKTINFO, TRUE);
}

// Winsock tells no count of the datagrams it dropped.
int ReportSystemDrops(TSocketHandle)
{
    return 0;
}

int BindSocket(TSocketHandle socket, std::uint32_t address, std::uint16_t port)
{
    // Without it another program could still take the port with
    // SO_REUSEADDR and the datagrams with it.
    (void)SetOption(socket, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, TRUE);
    const sockaddr_in local = SocketAddress(address, port);
    return ::bind(Native(socket), reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0
        ? 0
        : ::WSAGetLastError();
}

bool IsAddressInUse(int error)
{
    return error == WSAEADDRINUSE;
}

int LocalAddressOf(TSocketHandle socket, std::uint32_t& address, std::uint16_t& port)
{
    sockaddr_in local {};
    int length = sizeof local;
    if (::getsockname(Native(socket), reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return ::WSAGetLastError();
    address = ::ntohl(local.sin_addr.s_addr);
    port = ::ntohs(local.sin_port);
    return 0;
}

int ConnectSocket(TSocketHandle socket, std::uint32_t address, std::uint16_t port)
{
    const sockaddr_in peer = SocketAddress(address, port);
    return ::connect(Native(socket), reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0
        ? 0
        : ::WSAGetLastError();
}

bool IsNetworkUnreachable(int error)
{
    return error == WSAENETUNREACH;
}

int SendDatagram(TSocketHandle socket, std::uint32_t address, std::uint16_t port, std::string_view bytes)
{
    const sockaddr_in peer = SocketAddress(address, port);
    return ::sendto(Native(socket), bytes.data(), static_cast<int>(bytes.size()), 0,
               reinterpret_cast<const sockaddr*>(&peer), sizeof peer)
            == SOCKET_ERROR
        ? ::WSAGetLastError()
        : 0;
}

int SendDatagrams(TSocketHandle socket, std::uint32_t address, std::uint16_t port,
    std::span<const std::string> datagrams, std::size_t& sent)
{
    // Windows Sockets send one datagram per call.
    for (sent = 0; sent < datagrams.size(); ++sent) {
        if (const int error = SendDatagram(socket, address, port, datagrams[sent]))
            return error;
    }
    return 0;
}

int JoinMulticastGroup(
    TSocketHandle socket, std::uint32_t group, int interfaceIndex, std::uint32_t interfaceAddress)
{
    ip_mreq request {};
    request.imr_multiaddr.s_addr = ::htonl(group);
    request.imr_interface.s_addr = InterfaceOption(interfaceIndex, interfaceAddress);
    return ::setsockopt(Native(socket), IPPROTO_IP, IP_ADD_MEMBERSHIP, reinterpret_cast<const char*>(&request),
               sizeof request)
            == 0
        ? 0
        : ::WSAGetLastError();
}

int SetMulticastSending(TSocketHandle socket, int ttl, int interfaceIndex, std::uint32_t interfaceAddress)
{
    if (const int error = SetOption(socket, IPPROTO_IP, IP_MULTICAST_TTL, static_cast<DWORD>(ttl)))
        return error;
    if (const int error = SetOption(socket, IPPROTO_IP, IP_MULTICAST_LOOP, TRUE))
        return error;
    return SetOption(socket, IPPROTO_IP, IP_MULTICAST_IF, InterfaceOption(interfaceIndex, interfaceAddress));
}
