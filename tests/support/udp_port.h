#pragma once

#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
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

// A port that is free at this moment.
inline int FreeUdpPort()
{
    const int probe = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    socklen_t length = sizeof address;
    const bool bound
        = BindsUdpPort(probe, 0) && getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    close(probe);
    return bound ? ntohs(address.sin_port) : 0;
}

inline bool UdpPortInUse(int port)
{
    const int probe = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const bool free = BindsUdpPort(probe, port);
    close(probe);
    return !free;
}
