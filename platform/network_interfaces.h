#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// One IPv4 address of one of this machine's interfaces (an interface with
// several addresses has an entry for each). Addresses in host byte order.
struct TNetworkInterface {
    QString Name; // "eth0"; on Windows the connection's name ("Ethernet")
    int Index = 0; // the system's interface index
    std::uint32_t Address = 0;
    std::uint32_t Mask = 0;
    bool Up = false;
    bool Loopback = false;
};

// Empty when the system does not give the list.
std::vector<TNetworkInterface> NetworkInterfaces();
