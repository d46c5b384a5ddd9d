#pragma once

#include "net/host_address.h"

#include <optional>
#include <vector>

// A network one of this machine's interfaces is on.
struct TLocalNetwork {
    TIPv4 Address = 0;
    TIPv4 Mask = 0;
};

// The networks of this machine's IPv4 interfaces that are up.
std::vector<TLocalNetwork> LocalNetworks();

constexpr bool IsMulticast(TIPv4 address)
{
    return (address >> 28) == 0xE; // 224.0.0.0/4
}

// Whether a datagram from sender is taken while Host stands for peer:
// nothing is while Host does not resolve; a loopback Host takes any
// loopback sender, a group takes any sender on one of networks (never
// one further away), any other Host only its own address.
bool SenderAccepted(std::optional<TIPv4> peer, TIPv4 sender, const std::vector<TLocalNetwork>& networks);
