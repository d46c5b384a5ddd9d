#pragma once

#include "platform/udp.h"

#include <cstdint>
#include <random>

// UDP ports of this machine, probed the way the program's service binds
// them (every IPv4 address), for tests that hand a port to net.cfg.

inline bool BindsUdpPort(int port)
{
    TSocketHandle probe = kNoSocket;
    if (OpenUdpSocket(false, probe) != 0)
        return false;
    const bool bound = BindSocket(probe, 0, static_cast<std::uint16_t>(port)) == 0;
    CloseSocket(probe);
    return bound;
}

// A port that is free at this moment. The program binds it only later, so
// it is drawn from below the system's ephemeral range (32768 and up on
// Linux, 49152 and up on Windows), where the many sockets that other tests
// bind to port 0 never land in between.
inline int FreeUdpPort()
{
    static std::mt19937 draw { std::random_device {}() };
    std::uniform_int_distribution<int> ports(20000, 32767);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const int port = ports(draw);
        if (BindsUdpPort(port))
            return port;
    }
    return 0;
}

inline bool UdpPortInUse(int port)
{
    return !BindsUdpPort(port);
}
