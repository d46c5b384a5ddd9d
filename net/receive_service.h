#pragma once

#include "net/host_address.h"
#include "net/udp_socket.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string_view>
#include <thread>

// The receiving service: one socket bound to 0.0.0.0:port and a thread
// that drains it as soon as data arrives, handing every whole datagram of
// at most 8192 bytes to the handler on that thread. A longer datagram is
// dropped, never handed on cut. The destructor stops the thread and waits
// for it; since the thread never waits for anyone else, that cannot
// deadlock.
class TReceiveService final {
public:
    static constexpr std::size_t kMaxDatagramBytes = 8192;

    using THandler = std::function<void(TIPv4 sender, std::string_view datagram)>;

    // Binds and starts; throws the binding failure. tooLong counts the
    // datagrams dropped for their length.
    TReceiveService(std::uint16_t port, THandler handler, std::atomic<std::uint64_t>& tooLong);
    ~TReceiveService();
    TReceiveService(const TReceiveService&) = delete;
    TReceiveService& operator=(const TReceiveService&) = delete;

    std::uint16_t Port() const { return m_port; }

private:
    void Run();
    void DrainSocket(char* buffer);

    TUdpSocket m_socket;
    std::uint16_t m_port = 0;
    int m_wake = -1; // eventfd that ends the wait at once on a stop
    THandler m_handler;
    std::atomic<std::uint64_t>& m_tooLong;
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
};
