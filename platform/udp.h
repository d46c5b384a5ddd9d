#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// IPv4 UDP sockets of the system. Addresses are in host byte order
// (127.0.0.1 is 0x7F000001). Every call returns 0 or the system's error
// number; calls cut short by a signal are repeated.

// A descriptor, or a Windows SOCKET.
using TSocketHandle = std::intptr_t;
constexpr TSocketHandle kNoSocket = -1;

// A socket not inherited by child processes; nonBlocking for the receive
// thread's socket, which is only read when it has data.
int OpenUdpSocket(bool nonBlocking, TSocketHandle& socket);
void CloseSocket(TSocketHandle socket);

int SetBroadcast(TSocketHandle socket, bool on);
int SetReceiveBufferSize(TSocketHandle socket, int bytes);
// Makes the socket report each datagram's destination address.
int ReportDestinations(TSocketHandle socket);
// Makes the socket report, with the datagrams it receives, how many the
// system dropped on it for want of room (TUdpReceiveBatch::SystemDrops);
// where the system tells no such count, nothing.
int ReportSystemDrops(TSocketHandle socket);

// Binds without address sharing, so that a second socket on the port fails
// with an error IsAddressInUse tells.
int BindSocket(TSocketHandle socket, std::uint32_t address, std::uint16_t port);
bool IsAddressInUse(int error);

int LocalAddressOf(TSocketHandle socket, std::uint32_t& address, std::uint16_t& port);

// A UDP connect: only the route is looked up, nothing is sent. A missing
// route gives an error IsNetworkUnreachable tells.
int ConnectSocket(TSocketHandle socket, std::uint32_t address, std::uint16_t port);
bool IsNetworkUnreachable(int error);

int SendDatagram(TSocketHandle socket, std::uint32_t address, std::uint16_t port, std::string_view bytes);
// Each of datagrams as a datagram of its own, in order, in as few calls into
// the system as it takes; sent counts those that left, also on a failure.
int SendDatagrams(TSocketHandle socket, std::uint32_t address, std::uint16_t port,
    std::span<const std::string> datagrams, std::size_t& sent);

// Group membership on the interface given by its index or, where the index
// is 0, by its address (0 and 0: the system's choice).
int JoinMulticastGroup(
    TSocketHandle socket, std::uint32_t group, int interfaceIndex, std::uint32_t interfaceAddress);
// Datagrams to a group: their time-to-live, loopback on (this copy hears
// itself), the interface they leave by.
int SetMulticastSending(TSocketHandle socket, int ttl, int interfaceIndex, std::uint32_t interfaceAddress);
