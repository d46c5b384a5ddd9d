#pragma once

#include "net/host_address.h"
#include "platform/udp.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// An IPv4 UDP socket of the operating system, closed with its owner.
// Failures are thrown as SocketError.
class TUdpSocket final {
public:
    TUdpSocket() = default;
    TUdpSocket(TUdpSocket&& other) noexcept;
    TUdpSocket& operator=(TUdpSocket&& other) noexcept;
    TUdpSocket(const TUdpSocket&) = delete;
    TUdpSocket& operator=(const TUdpSocket&) = delete;
    ~TUdpSocket();

    // An unbound socket for sending, broadcasting off: the system gives
    // it an address and a free port on the first send.
    static TUdpSocket ForSending();

    // A non-blocking socket bound to 0.0.0.0:port without address
    // sharing, so that a second one on the port fails ("Could not bind
    // socket. Address and port are already in use."); port 0 lets the
    // system choose.
    static TUdpSocket BoundTo(std::uint16_t port);

    explicit operator bool() const { return m_socket != kNoSocket; }
    TSocketHandle Handle() const { return m_socket; }
    std::uint16_t LocalPort() const;

    void SendTo(TIPv4 address, std::uint16_t port, std::string_view bytes);
    // Each of datagrams as a datagram of its own, in order, in as few
    // calls into the system as it takes; sent counts those that left, also
    // when a failure then throws.
    void SendEachTo(
        TIPv4 address, std::uint16_t port, std::span<const std::string> datagrams, std::size_t& sent);

    // Connects the socket to address:port and returns the source address
    // the system picked for it (its route's own address).
    TIPv4 SourceFor(TIPv4 address, std::uint16_t port);

private:
    explicit TUdpSocket(TSocketHandle socket)
        : m_socket(socket)
    {
    }
    TSocketHandle m_socket = kNoSocket;
};
