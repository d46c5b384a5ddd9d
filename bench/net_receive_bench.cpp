// Datagrams per second through the whole receive path of TNetLink (socket,
// receive thread, queue, dispatch on the user-interface thread, receiver)
// next to a bare receive loop on a plain socket, measured in the same run.
// The sender keeps at most kWindow datagrams outstanding, so that neither
// side is measured losing datagrams to a full socket buffer.
#include "net/capture_writer.h"
#include "net/datagram_receivers.h"
#include "net/netlink.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr long kDatagrams = 200000;
constexpr long kWindow = 128;

// Binding to port 0 lets the kernel pick a free port, which getsockname then reads back. The
// caller closes the descriptor.
int LoopbackSocket(std::uint16_t& port)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    (void)::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local);
    socklen_t length = sizeof local;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
    port = ntohs(local.sin_port);
    return fd;
}

// Sends kDatagrams "s1" to port, waiting while kWindow are outstanding; a
// window that does not move for 100 ms counts as lost.
long SendWindowed(std::uint16_t port, const std::atomic<long>& received)
{
    std::uint16_t ownPort = 0;
    const int fd = LoopbackSocket(ownPort);
    sockaddr_in peer {};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    long lost = 0;
    for (long sent = 0; sent < kDatagrams; ++sent) {
        const auto stalledSince = Clock::now();
        // Another thread raises received, which ends this loop as the receiver catches up. On a
        // stall the whole shortfall is written off: with 500 sent and 372 received, lost becomes
        // 128, nothing is outstanding and sending goes on. lost is set, not added to, because sent
        // - received already holds the earlier losses.
        while (sent - received.load() - lost >= kWindow) {
            if (Clock::now() - stalledSince > std::chrono::milliseconds(100))
                lost = sent - received.load();
            std::this_thread::yield();
        }
        (void)::sendto(fd, "s1", 2, 0, reinterpret_cast<const sockaddr*>(&peer), sizeof peer);
    }
    ::close(fd);
    return lost;
}

struct TResult {
    double seconds;
    long received;
};

// This thread sends while a second one receives, whose count opens the sender's window. The time
// runs until the receiver ends, so a final wait for lost datagrams is part of it.
TResult BareReceiveLoop()
{
    std::uint16_t port = 0;
    const int fd = LoopbackSocket(port);
    std::atomic<long> received { 0 };
    std::atomic<bool> sending { true };
    const auto start = Clock::now();
    std::thread receiver([&] {
        char buffer[8193];
        pollfd wait { fd, POLLIN, 0 };
        // During the sending the inner poll gives up after 100 ms, so the flag is looked at again
        // instead of the thread waiting in recv. Afterwards 200 ms of silence ends the loop, even
        // when datagrams were lost.
        while (received.load() < kDatagrams && (sending.load() || ::poll(&wait, 1, 200) > 0)) {
            if (::poll(&wait, 1, 100) > 0 && ::recv(fd, buffer, sizeof buffer, 0) >= 0)
                received.fetch_add(1);
        }
    });
    SendWindowed(port, received);
    // Without this, one lost datagram would keep the receiver looping and join waiting for good.
    sending.store(false);
    receiver.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    ::close(fd);
    return { seconds, received.load() };
}

class TCountingReceivers final : public TBitReceiver {
public:
    std::atomic<long> Count { 0 };
    void ReceiveBit(int) override { Count.fetch_add(1); }
};

TResult WholeReceivePath(std::shared_ptr<TDatagramTap> tap = nullptr)
{
    TNetSettings settings;
    settings.Host = "127.0.0.1";
    TCountingReceivers receivers;
    TNetLink link(settings);
    const auto receiving = link.Receivers().Add<TBitReceiver>(receivers);
    link.RestartService(0);
    if (tap)
        link.AddTap(tap);
    const auto port = static_cast<std::uint16_t>(link.ServicePort());
    std::atomic<bool> sending { true };
    const auto start = Clock::now();
    std::thread sender([&] {
        SendWindowed(port, receivers.Count);
        sending.store(false);
    });
    QEventLoop loop;
    auto idleSince = Clock::now();
    long last = 0;
    while (receivers.Count.load() < kDatagrams) {
        loop.processEvents(QEventLoop::AllEvents);
        const long now = receivers.Count.load();
        if (now != last) {
            last = now;
            idleSince = Clock::now();
        } else if (!sending.load() && Clock::now() - idleSince > std::chrono::milliseconds(300)) {
            break;
        } else {
            std::this_thread::yield();
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    sender.join();
    return { seconds, receivers.Count.load() };
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const TResult bare = BareReceiveLoop();
    const TResult link = WholeReceivePath();
    const double bareRate = static_cast<double>(bare.received) / bare.seconds;
    const double linkRate = static_cast<double>(link.received) / link.seconds;
    std::printf("%ld datagrams of 2 bytes over loopback, at most %ld outstanding\n", kDatagrams, kWindow);
    std::printf("bare receive loop (baseline): %10.0f datagrams/s  (%ld received in %.3f s)\n", bareRate,
        bare.received, bare.seconds);
    std::printf("TNetLink socket to receiver:  %10.0f datagrams/s  (%ld received in %.3f s)\n", linkRate,
        link.received, link.seconds);
    std::printf("ratio TNetLink / baseline:    %10.2f\n", linkRate / bareRate);

    // The same path while a lesson is being recorded into a capture file.
    QTemporaryDir dir;
    auto writer = std::make_shared<TCaptureWriter>(dir.filePath(QStringLiteral("bench.pcap")));
    // The link of this run is gone on return, so it can hand nothing more to the writer when that
    // is closed.
    const TResult recorded = WholeReceivePath(writer);
    writer->Close();
    const double recordedRate = static_cast<double>(recorded.received) / recorded.seconds;
    std::printf("TNetLink while recording:     %10.0f datagrams/s  (%ld received in %.3f s, %llu recorded)\n",
        recordedRate, recorded.received, recorded.seconds,
        static_cast<unsigned long long>(writer->Written()));
    // Set against the link without recording, not the bare loop, this shows the cost of the
    // capture alone: 0.90 would mean a tenth fewer datagrams a second.
    std::printf("ratio recording / TNetLink:   %10.2f\n", recordedRate / linkRate);
    return 0;
}
