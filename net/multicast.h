#pragma once

#include "net/host_address.h"
#include "platform/udp.h"

#include <string>

// The interface a Interface setting names: by its name or by one of its
// addresses; the empty text is the system's choice (index 0, address 0).
// Throws TAppError naming net.cfg's key when no interface matches.
struct TMulticastInterface {
    int Index = 0;
    TIPv4 Address = 0;
};
TMulticastInterface FindInterface(const std::string& name);

// The interface for group: the one name gives; without a name, the
// system's choice wherever it has a route for the group. Without such a
// route (a classroom network with no default route) the one up,
// non-loopback IPv4 interface; with several, a TAppError that names the
// cause and the key to set.
TMulticastInterface GroupInterface(const std::string& name, TIPv4 group);

// Joins group on the socket, on the interface; throws the system's
// failure as a socket error.
void JoinGroup(TSocketHandle socket, TIPv4 group, const TMulticastInterface& interface);

// Sets what a socket's datagrams to a group carry: the time-to-live,
// loopback on (this copy hears itself), the interface they leave by.
void SetMulticastSending(TSocketHandle socket, int ttl, const TMulticastInterface& interface);
