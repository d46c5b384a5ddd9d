#include "net/receive_service.h"

#include "net/datagram_format.h"
#include "net/socket_error.h"

#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The wait is cut into slices so that a stop is noticed within a second
// even if its wake-up were lost.
constexpr int kWaitSliceMs = 1000;
// While datagrams flow the socket is read this often.
constexpr int kDrainTickMs = 1;

// The destination address the system reports with the datagram, or the
// any-address when it reports none.
TIPv4 DestinationOf(msghdr& message)
{
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO) {
            in_pktinfo info {};
            std::memcpy(&info, CMSG_DATA(c), sizeof info);
            return ntohl(info.ipi_addr.s_addr);
        }
    }
    return 0;
}

} // namespace

TReceiveService::TReceiveService(TUdpSocket socket, THandler handler, std::atomic<std::uint64_t>& tooLong)
    : m_socket(std::move(socket))
    , m_port(m_socket.LocalPort())
    , m_handler(std::move(handler))
    , m_tooLong(tooLong)
{
    const int on = 1;
    if (::setsockopt(m_socket.Descriptor(), IPPROTO_IP, IP_PKTINFO, &on, sizeof on) != 0)
        throw SystemSocketError(errno);
    m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wake < 0)
        throw SystemSocketError(errno);
    try {
        m_thread = std::thread([this] { Run(); });
    } catch (...) {
        ::close(m_wake);
        throw;
    }
}

TReceiveService::~TReceiveService()
{
    m_stop.store(true);
    const std::uint64_t one = 1;
    (void)!::write(m_wake, &one, sizeof one);
    m_thread.join();
    ::close(m_wake);
}

// A batch of reads: one buffer per datagram, each one byte longer than
// the largest datagram, so that the system marks a longer one as cut.
struct TReceiveService::TBatch {
    static constexpr std::size_t kSize = 32;
    static constexpr std::size_t kBufferBytes = kMaxUdpPayload + 1;

    // Not zeroed: only what a datagram fills is ever touched.
    std::unique_ptr<char[]> Buffers = std::make_unique_for_overwrite<char[]>(kSize * kBufferBytes);
    std::array<mmsghdr, kSize> Messages {};
    std::array<iovec, kSize> Parts {};
    std::array<sockaddr_in, kSize> Senders {};
    struct TControl {
        alignas(cmsghdr) char Bytes[CMSG_SPACE(sizeof(in_pktinfo))];
    };
    std::array<TControl, kSize> Controls {};

    // Every read overwrites the lengths the system wrote back last time.
    void Prepare()
    {
        for (std::size_t i = 0; i < kSize; ++i) {
            Parts[i] = { Buffers.get() + i * kBufferBytes, kBufferBytes };
            msghdr& message = Messages[i].msg_hdr;
            message = {};
            message.msg_name = &Senders[i];
            message.msg_namelen = sizeof(sockaddr_in);
            message.msg_iov = &Parts[i];
            message.msg_iovlen = 1;
            message.msg_control = Controls[i].Bytes;
            message.msg_controllen = sizeof Controls[i].Bytes;
        }
    }
};

void TReceiveService::Run()
{
    TBatch batch;
    while (!m_stop.load()) {
        if (!WaitForData())
            continue;
        // Draining on a tick while datagrams flow; a tick that finds none
        // sends the thread back to the blocking wait.
        while (!m_stop.load() && DrainSocket(batch) > 0)
            WaitTick();
    }
}

bool TReceiveService::WaitForData()
{
    pollfd waits[2] = { { m_socket.Descriptor(), POLLIN, 0 }, { m_wake, POLLIN, 0 } };
    const int ready = ::poll(waits, 2, kWaitSliceMs);
    return ready > 0 && !(waits[1].revents & POLLIN) && waits[0].revents != 0;
}

void TReceiveService::WaitTick()
{
    pollfd wake { m_wake, POLLIN, 0 };
    (void)::poll(&wake, 1, kDrainTickMs);
}

std::size_t TReceiveService::DrainSocket(TBatch& batch)
{
    std::size_t read = 0;
    while (!m_stop.load()) {
        batch.Prepare();
        const int count
            = ::recvmmsg(m_socket.Descriptor(), batch.Messages.data(), TBatch::kSize, MSG_DONTWAIT, nullptr);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return read; // nothing more for now, or a failure that is swallowed
        }
        for (int i = 0; i < count; ++i)
            HandOn(batch, static_cast<std::size_t>(i), batch.Messages[i].msg_len);
        read += static_cast<std::size_t>(count);
        if (static_cast<std::size_t>(count) < TBatch::kSize)
            return read;
    }
    return read;
}

void TReceiveService::HandOn(TBatch& batch, std::size_t slot, std::size_t size)
{
    msghdr& message = batch.Messages[slot].msg_hdr;
    if ((message.msg_flags & MSG_TRUNC) || size > kMaxUdpPayload) {
        m_tooLong.fetch_add(1);
        return;
    }
    const sockaddr_in& sender = batch.Senders[slot];
    const TEndpoint from { ntohl(sender.sin_addr.s_addr), ntohs(sender.sin_port) };
    const TEndpoint to { DestinationOf(message), m_port };
    try {
        m_handler(from, to, std::string_view(batch.Buffers.get() + slot * TBatch::kBufferBytes, size));
    } catch (...) {
        // Everything on the receiving side is swallowed.
    }
}
