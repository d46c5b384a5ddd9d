#include "platform/socket_wait.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

TSocketWait::~TSocketWait()
{
    if (m_wake >= 0)
        ::close(static_cast<int>(m_wake));
}

int TSocketWait::Open()
{
    const int fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (fd < 0)
        return errno;
    m_wake = fd;
    return 0;
}

TSocketWait::TEnd TSocketWait::WaitReadable(TSocketHandle socket, int timeoutMs)
{
    pollfd waits[2] = { { static_cast<int>(socket), POLLIN, 0 }, { static_cast<int>(m_wake), POLLIN, 0 } };
    const int ready = ::poll(waits, 2, timeoutMs);
    if (ready <= 0)
        return TEnd::TimedOut;
    if (waits[1].revents & POLLIN)
        return TEnd::Woken;
    return waits[0].revents != 0 ? TEnd::Readable : TEnd::TimedOut;
}

void TSocketWait::Pause(int timeoutMs)
{
    pollfd wake { static_cast<int>(m_wake), POLLIN, 0 };
    (void)::poll(&wake, 1, timeoutMs);
}

void TSocketWait::Wake()
{
    // Never read back: the wake lasts.
    const std::uint64_t one = 1;
    (void)!::write(static_cast<int>(m_wake), &one, sizeof one);
}
