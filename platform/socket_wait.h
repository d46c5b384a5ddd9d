#pragma once

#include "platform/udp.h"

// The receive thread's wait for data on one socket, and the wake that ends
// it at once from another thread. A wake lasts: every wait after it ends at
// once too.
class TSocketWait final {
public:
    enum class TEnd { Readable, Woken, TimedOut };

    TSocketWait() = default;
    ~TSocketWait();
    TSocketWait(const TSocketWait&) = delete;
    TSocketWait& operator=(const TSocketWait&) = delete;

    // Sets up the wake; 0 or the system's error number.
    int Open();

    // Until socket has data, a wake, or timeoutMs.
    TEnd WaitReadable(TSocketHandle socket, int timeoutMs);
    // timeoutMs, cut short by a wake.
    void Pause(int timeoutMs);
    void Wake();

private:
    std::intptr_t m_wake = -1; // an eventfd, or a socket that sends to itself
};
