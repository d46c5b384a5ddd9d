#pragma once

#include "net/host_address.h"
#include "platform/socket_wait.h"
#include "platform/udp.h"
#include "platform/udp_receive_batch.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

// A plain UDP socket of the test on a loopback address: it plays the peer
// whose bytes a test looks at, or a sender of its choosing. It only ever
// sends to loopback addresses.
class TLoopbackSocket final {
public:
    // A datagram as it came, with the port it came from.
    struct TReceived {
        std::string Bytes;
        std::uint16_t FromPort = 0;
    };

    explicit TLoopbackSocket(const char* address = "127.0.0.1", std::uint16_t port = 0)
    {
        const std::uint32_t local = ResolveHost(address);
        if (OpenUdpSocket(true, m_socket) != 0 || BindSocket(m_socket, local, port) != 0
            || ReportDestinations(m_socket) != 0 || m_wait.Open() != 0)
            throw std::runtime_error("cannot bind the test socket");
        (void)SetReceiveBufferSize(m_socket, 4 * 1024 * 1024);
        std::uint32_t bound = 0;
        (void)LocalAddressOf(m_socket, bound, m_port);
    }
    ~TLoopbackSocket() { CloseSocket(m_socket); }
    TLoopbackSocket(const TLoopbackSocket&) = delete;
    TLoopbackSocket& operator=(const TLoopbackSocket&) = delete;

    std::uint16_t Port() const { return m_port; }

    // port as the link reports its own (TNetLink::ServicePort).
    bool SendTo(int port, std::string_view bytes) const
    {
        return SendToAddress(0x7F000001, static_cast<std::uint16_t>(port), bytes);
    }
    // To any loopback address (host byte order).
    bool SendToAddress(std::uint32_t address, std::uint16_t port, std::string_view bytes) const
    {
        return SendDatagram(m_socket, address, port, bytes) == 0;
    }

    // The next datagram, or nothing when none comes before the deadline.
    std::optional<std::string> Receive(int timeoutMs = 10000) const
    {
        std::optional<TReceived> next = ReceiveFrom(timeoutMs);
        if (!next)
            return std::nullopt;
        return std::move(next->Bytes);
    }
    std::optional<TReceived> ReceiveFrom(int timeoutMs = 10000) const
    {
        if (m_waiting.empty() && m_wait.WaitReadable(m_socket, timeoutMs) == TSocketWait::TEnd::Readable) {
            const std::size_t count = m_batch.Receive(m_socket);
            for (std::size_t slot = 0; slot < count; ++slot) {
                const TReceivedDatagram datagram = m_batch.Datagram(slot);
                m_waiting.push_back({ std::string(datagram.Bytes), datagram.FromPort });
            }
        }
        if (m_waiting.empty())
            return std::nullopt;
        TReceived next = std::move(m_waiting.front());
        m_waiting.pop_front();
        return next;
    }

private:
    TSocketHandle m_socket = kNoSocket;
    std::uint16_t m_port = 0;
    mutable TSocketWait m_wait;
    mutable TUdpReceiveBatch m_batch { 70000 };
    mutable std::deque<TReceived> m_waiting;
};

// While it lives, another thread sends "s1" to port as fast as it can.
class TLoopbackFlood final {
public:
    explicit TLoopbackFlood(int port)
        : m_thread([this, port] {
            const TLoopbackSocket sender;
            while (m_flooding.load())
                (void)sender.SendTo(port, "s1");
        })
    {
    }
    ~TLoopbackFlood()
    {
        m_flooding.store(false);
        m_thread.join();
    }
    TLoopbackFlood(const TLoopbackFlood&) = delete;
    TLoopbackFlood& operator=(const TLoopbackFlood&) = delete;

private:
    std::atomic<bool> m_flooding { true };
    std::thread m_thread;
};
