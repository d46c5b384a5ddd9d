#include "platform/socket_wait.h"

#include "platform/windows_sockets_win32.h"

#include <ws2tcpip.h>

// Windows cannot poll an event beside a socket: the wake is a loopback
// socket that sends a datagram to itself, never read back.

namespace {

SOCKET Native(std::intptr_t socket)
{
    return static_cast<SOCKET>(socket);
}

} // namespace

TSocketWait::~TSocketWait()
{
    if (m_wake != -1)
        CloseSocket(m_wake);
}

int TSocketWait::Open()
{
    TSocketHandle wake = kNoSocket;
    if (const int error = OpenUdpSocket(true, wake))
        return error;
    m_wake = wake;
    constexpr std::uint32_t kLoopback = 0x7F000001;
    std::uint32_t address = 0;
    std::uint16_t port = 0;
    if (const int error = BindSocket(wake, kLoopback, 0))
        return error;
    if (const int error = LocalAddressOf(wake, address, port))
        return error;
    return ConnectSocket(wake, kLoopback, port);
}

TSocketWait::TEnd TSocketWait::WaitReadable(TSocketHandle socket, int timeoutMs)
{
    WSAPOLLFD waits[2] = { { Native(socket), POLLRDNORM, 0 }, { Native(m_wake), POLLRDNORM, 0 } };
    const int ready = ::WSAPoll(waits, 2, timeoutMs);
    if (ready <= 0)
        return TEnd::TimedOut;
    if (waits[1].revents & POLLRDNORM)
        return TEnd::Woken;
    return waits[0].revents != 0 ? TEnd::Readable : TEnd::TimedOut;
}

void TSocketWait::Pause(int timeoutMs)
{
    WSAPOLLFD wake { Native(m_wake), POLLRDNORM, 0 };
    (void)::WSAPoll(&wake, 1, timeoutMs);
}

void TSocketWait::Wake()
{
    const char one = 1;
    (void)::send(Native(m_wake), &one, 1, 0);
}
