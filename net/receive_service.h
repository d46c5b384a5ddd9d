#pragma once

#include "net/datagram_tap.h"
#include "net/udp_socket.h"
#include "platform/socket_wait.h"
#include "platform/udp_receive_batch.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <thread>

// The receiving service: one socket bound to 0.0.0.0:port and a thread
// that drains it as soon as data arrives, handing every whole datagram of
// at most 65,507 bytes (the largest UDP datagram over IPv4) to the handler
// on that thread, with its sender and its real destination (the address
// the datagram was sent to: this machine's, or a group's). A longer one is
// dropped, never handed on cut. While datagrams keep coming the thread
// reads them in batches once a millisecond instead of being woken for
// each (every wake-up of a blocked reader costs the sender too); it blocks
// until the next one only after a tick that found none. The destructor
// stops the thread and waits
// for it, so it must not run while its caller holds a lock that the
// handler takes (the taps' lock).
class TReceiveService final {
public:
    using THandler = std::function<void(TEndpoint from, TEndpoint to, std::string_view datagram)>;

    // What the service counts, kept by its owner across restarts.
    struct TCounts {
        std::atomic<std::uint64_t> TooLong { 0 }; // dropped for their length
        // Dropped by the system for want of room before they were read,
        // where it tells so.
        std::atomic<std::uint64_t> SystemDropped { 0 };
    };

    // Starts the thread on the bound socket; throws when the socket's
    // options or the thread's wake-up cannot be set.
    TReceiveService(TUdpSocket socket, THandler handler, TCounts& counts);
    ~TReceiveService();
    TReceiveService(const TReceiveService&) = delete;
    TReceiveService& operator=(const TReceiveService&) = delete;

    std::uint16_t Port() const { return m_port; }

private:
    void Run();
    // Reads every datagram waiting on the socket, a batch per call, and
    // hands each on; returns how many it read.
    std::size_t DrainSocket(TUdpReceiveBatch& batch);
    // Hands one datagram read into a batch on.
    void HandOn(const TReceivedDatagram& datagram);

    TUdpSocket m_socket;
    std::uint16_t m_port = 0;
    TSocketWait m_wait; // its wake ends the wait at once on a stop
    THandler m_handler;
    TCounts& m_counts;
    std::uint32_t m_systemDrops = 0; // the socket's count, as last told
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
};
