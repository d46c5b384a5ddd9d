#include "net/udp_socket.h"

#include "net/socket_error.h"

#include <utility>

namespace {

// The system caps this at its own maximum; the more the socket holds, the
// longer a flood may outrun the receive thread without loss.
constexpr int kReceiveBufferBytes = 8 * 1024 * 1024;

void Check(int error)
{
    if (error != 0)
        throw SystemSocketError(error);
}

TSocketHandle NewSocket(bool nonBlocking)
{
    TSocketHandle socket = kNoSocket;
    Check(OpenUdpSocket(nonBlocking, socket));
    return socket;
}

} // namespace

TUdpSocket::TUdpSocket(TUdpSocket&& other) noexcept
    : m_socket(std::exchange(other.m_socket, kNoSocket))
{
}

TUdpSocket& TUdpSocket::operator=(TUdpSocket&& other) noexcept
{
    if (this != &other) {
        if (m_socket != kNoSocket)
            CloseSocket(m_socket);
        m_socket = std::exchange(other.m_socket, kNoSocket);
    }
    return *this;
}

TUdpSocket::~TUdpSocket()
{
    if (m_socket != kNoSocket)
        CloseSocket(m_socket);
}

TUdpSocket TUdpSocket::ForSending()
{
    TUdpSocket socket(NewSocket(false));
    Check(SetBroadcast(socket.m_socket, false));
    // Bound now rather than at the first send, so that its port is known
    // before anything leaves (the receive side tells this copy's own
    // datagrams by it).
    if (const int error = BindSocket(socket.m_socket, 0, 0))
        throw SystemSocketError(error);
    return socket;
}

TUdpSocket TUdpSocket::BoundTo(std::uint16_t port)
{
    // No address sharing: a second socket on a shared port would silently
    // take the datagrams meant for the first.
    TUdpSocket socket(NewSocket(true));
    if (const int error = BindSocket(socket.m_socket, 0, port)) {
        if (IsAddressInUse(error))
            throw TAppError(QStringLiteral("Could not bind socket. Address and port are already in use."));
        throw SystemSocketError(error);
    }
    // Asked for after binding; a refusal only leaves the system's default.
    (void)SetReceiveBufferSize(socket.m_socket, kReceiveBufferBytes);
    return socket;
}

std::uint16_t TUdpSocket::LocalPort() const
{
    std::uint32_t address = 0;
    std::uint16_t port = 0;
    Check(LocalAddressOf(m_socket, address, port));
    return port;
}

void TUdpSocket::SendTo(TIPv4 address, std::uint16_t port, std::string_view bytes)
{
    Check(SendDatagram(m_socket, address, port, bytes));
}

void TUdpSocket::SendEachTo(
    TIPv4 address, std::uint16_t port, std::span<const std::string> datagrams, std::size_t& sent)
{
    Check(SendDatagrams(m_socket, address, port, datagrams, sent));
}

TIPv4 TUdpSocket::SourceFor(TIPv4 address, std::uint16_t port)
{
    Check(ConnectSocket(m_socket, address, port));
    TIPv4 local = 0;
    std::uint16_t localPort = 0;
    Check(LocalAddressOf(m_socket, local, localPort));
    return local;
}
