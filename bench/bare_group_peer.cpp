// A bare end of a class on a group, for the group benchmark: plain UDP
// sockets and nothing else, run inside a test network's host.
//
//   bare_group_peer receive GROUP PORT IDLE_MS
//       joins GROUP on PORT, prints "ready", counts the datagrams until none
//       came for IDLE_MS after the first, then prints "counts N S": the
//       datagrams and the microseconds from the first to the last.
//   bare_group_peer send GROUP PORT COUNT RATE
//       sends COUNT datagrams "s0" ... "s9", "s0" ... with TTL 1 at about
//       RATE a second (never faster), one sendto each, as the program's
//       flood does, then prints "sent COUNT".

#include "tests/support/paced_sends.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/time.h>

namespace {

using Clock = std::chrono::steady_clock;

int Receive(const char* group, int port, int idleMs)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    const int bufferBytes = 8 * 1024 * 1024; // the program's own
    (void)::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bufferBytes, sizeof bufferBytes);
    sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<std::uint16_t>(port));
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    ip_mreq membership {};
    ::inet_pton(AF_INET, group, &membership.imr_multiaddr);
    membership.imr_interface.s_addr = htonl(INADDR_ANY);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0
        || ::setsockopt(fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, sizeof membership) != 0) {
        std::perror("bare_group_peer");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    char buffer[2048];
    long count = 0;
    Clock::time_point first;
    Clock::time_point last;
    for (;;) {
        if (count == 1) {
            const timeval idle { idleMs / 1000, (idleMs % 1000) * 1000 };
            (void)::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &idle, sizeof idle);
        }
        if (::recv(fd, buffer, sizeof buffer, 0) < 0)
            break;
        last = Clock::now();
        if (count++ == 0)
            first = last;
    }
    std::printf("counts %ld %lld\n", count,
        static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(last - first).count()));
    return 0;
}

int Send(const char* group, int port, int count, int rate)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    const unsigned char ttl = 1;
    (void)::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_TTL, &ttl, sizeof ttl);
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, group, &to.sin_addr);
    SendPaced(count, rate, [&](int i) {
        const std::string datagram = "s" + std::to_string(i % 10);
        (void)::sendto(
            fd, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    });
    std::printf("sent %d\n", count);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "receive") == 0)
        return Receive(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if (argc == 6 && std::strcmp(argv[1], "send") == 0)
        return Send(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    std::fputs("usage: bare_group_peer receive GROUP PORT IDLE_MS | send GROUP PORT COUNT RATE\n", stderr);
    return 2;
}
