#pragma once

#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <random>
#include <sys/socket.h>
#include <unistd.h>

// UDP ports of this machine, probed the way the program's service binds
// them (every IPv4 address), for tests that hand a port to net.cfg.

inline bool BindsUdpPort(int descriptor, int port)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

// A port that is free at this moment. The program binds it only later, so
// it is drawn from below the system's ephemeral range (32768 and up on
// Linux), where the many sockets that other tests bind to port 0 never
// land in between.
inline int FreeUdpPort()
{
    static std::mt19937 draw { std::random_device {}() };
    std::uniform_int_distribution<int> ports(20000, 32767);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const int port = ports(draw);
        const int probe = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        const bool free = BindsUdpPort(probe, port);
        close(probe);
        if (free)
            return port;
    }
    return 0;
}

inline bool UdpPortInUse(int port)
{
    const int probe = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const bool free = BindsUdpPort(probe, port);
    close(probe);
    return !free;
}
