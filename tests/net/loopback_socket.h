#pragma once

#include <arpa/inet.h>
#include <atomic>
#include <cstdint>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// A plain UDP socket of the test on a loopback address: it plays the peer
// whose bytes a test looks at, or a sender of its choosing. It only ever
// sends to 127.0.0.1.
class TLoopbackSocket final {
public:
    explicit TLoopbackSocket(const char* address = "127.0.0.1", std::uint16_t port = 0)
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in local {};
        local.sin_family = AF_INET;
        local.sin_port = htons(port);
        ::inet_pton(AF_INET, address, &local.sin_addr);
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
            throw std::runtime_error("cannot bind the test socket");
        const int size = 4 * 1024 * 1024;
        (void)::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
        socklen_t length = sizeof local;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&local), &length);
        m_port = ntohs(local.sin_port);
    }
    ~TLoopbackSocket() { ::close(m_fd); }
    TLoopbackSocket(const TLoopbackSocket&) = delete;
    TLoopbackSocket& operator=(const TLoopbackSocket&) = delete;

    std::uint16_t Port() const { return m_port; }
    int Descriptor() const { return m_fd; }

    // port as the link reports its own (TNetLink::ServicePort).
    bool SendTo(int port, std::string_view bytes) const
    {
        sockaddr_in peer {};
        peer.sin_family = AF_INET;
        peer.sin_port = htons(static_cast<std::uint16_t>(port));
        peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return ::sendto(
                   m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&peer), sizeof peer)
            == static_cast<ssize_t>(bytes.size());
    }

    // The next datagram, or nothing when none comes before the deadline.
    std::optional<std::string> Receive(int timeoutMs = 10000) const
    {
        pollfd wait { m_fd, POLLIN, 0 };
        if (::poll(&wait, 1, timeoutMs) <= 0)
            return std::nullopt;
        std::string buffer(70000, '\0');
        const ssize_t size = ::recv(m_fd, buffer.data(), buffer.size(), 0);
        if (size < 0)
            return std::nullopt;
        buffer.resize(static_cast<std::size_t>(size));
        return buffer;
    }

private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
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
