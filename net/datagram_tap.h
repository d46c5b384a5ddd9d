#pragma once

#include "net/host_address.h"

#include <cstdint>
#include <string_view>

// One end of a datagram on the wire: an IPv4 address and a UDP port.
struct TEndpoint {
    TIPv4 Address = 0;
    std::uint16_t Port = 0;

    friend bool operator==(const TEndpoint&, const TEndpoint&) = default;
};

// Sees every datagram as it is on the wire: each one this copy sends and
// each one its service reads, whether the sender check accepts it or not.
// Sent is called on the user-interface thread once the socket took the
// datagram; Received on the receive thread. Both must be quick and
// thread-safe: they sit on the link's own path.
class TDatagramTap {
public:
    virtual void Sent(TEndpoint from, TEndpoint to, std::string_view datagram) = 0;
    virtual void Received(TEndpoint from, TEndpoint to, std::string_view datagram, bool accepted) = 0;

protected:
    ~TDatagramTap() = default;
};
