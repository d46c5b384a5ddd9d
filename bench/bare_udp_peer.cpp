// The bare receiving end of the link benchmarks: a second process with a
// loopback UDP socket and nothing else.
//
//   bare_udp_peer recv|recvmmsg COUNT IDLE_MS
//
// Prints "port N" once bound, then reads until COUNT datagrams came or none
// came for IDLE_MS, and prints "datagrams N" and "last NS", the
// CLOCK_MONOTONIC time of the last one in nanoseconds (the sender, on the
// same machine, reads the same clock). "recv" blocks for every datagram,
// "recvmmsg" takes whatever is waiting, up to 64 at a time.

#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <vector>

namespace {

long long MonotonicNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: bare_udp_peer recv|recvmmsg COUNT IDLE_MS\n", stderr);
        return 2;
    }
    const bool batched = std::strcmp(argv[1], "recvmmsg") == 0;
    const long count = std::atol(argv[2]);
    const int idleMs = std::atoi(argv[3]);

    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The program's own receive buffer, so that both hold as much.
    const int bufferBytes = 8 * 1024 * 1024;
    (void)::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bufferBytes, sizeof bufferBytes);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        std::perror("bare_udp_peer");
        return 1;
    }
    socklen_t length = sizeof local;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
    std::printf("port %d\n", ntohs(local.sin_port));
    std::fflush(stdout);

    constexpr unsigned kBatch = 64;
    std::vector<char> buffers(kBatch * 2048);
    std::vector<iovec> parts(kBatch);
    std::vector<mmsghdr> messages(kBatch);
    for (unsigned i = 0; i < kBatch; ++i) {
        parts[i] = { buffers.data() + i * 2048, 2048 };
        messages[i].msg_hdr.msg_iov = &parts[i];
        messages[i].msg_hdr.msg_iovlen = 1;
    }
    // The idle end comes from the socket's own timeout, so that each read
    // is one call into the system.
    const timeval idle { idleMs / 1000, (idleMs % 1000) * 1000 };
    (void)::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &idle, sizeof idle);
    long received = 0;
    long long last = 0;
    while (received < count) {
        const long got = batched ? ::recvmmsg(fd, messages.data(), kBatch, MSG_WAITFORONE, nullptr)
                                 : (::recv(fd, buffers.data(), 2048, 0) >= 0 ? 1 : -1);
        if (got < 0)
            break;
        received += got;
        last = MonotonicNanoseconds();
    }
    std::printf("datagrams %ld\nlast %lld\n", received, last);
    return 0;
}
