#include "platform/udp_receive_batch.h"

#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>

// recvmmsg: a whole batch in one call into the system.
struct TUdpReceiveBatch::TState {
    explicit TState(std::size_t bufferBytes)
        : BufferBytes(bufferBytes)
        // Not zeroed: only what a datagram fills is ever touched.
        , Buffers(std::make_unique_for_overwrite<char[]>(kSize * bufferBytes))
    {
    }

    // Every read overwrites the lengths the system wrote back last time.
    void Prepare()
    {
        for (std::size_t i = 0; i < kSize; ++i) {
            Parts[i] = { Buffers.get() + i * BufferBytes, BufferBytes };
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

    const std::size_t BufferBytes;
    std::unique_ptr<char[]> Buffers;
    std::array<mmsghdr, kSize> Messages {};
    std::array<iovec, kSize> Parts {};
    std::array<sockaddr_in, kSize> Senders {};
    struct TControl {
        alignas(cmsghdr) char Bytes[CMSG_SPACE(sizeof(in_pktinfo)) + CMSG_SPACE(sizeof(std::uint32_t))];
    };
    std::uint32_t SystemDrops = 0;
    std::array<TControl, kSize> Controls {};
};

namespace {

// The socket's count of drops when the datagram was queued; the system
// adds it only once there were any.
void TakeSystemDrops(msghdr& message, std::uint32_t& drops)
{
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c))
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SO_RXQ_OVFL)
            std::memcpy(&drops, CMSG_DATA(c), sizeof drops);
}

std::uint32_t DestinationOf(msghdr& message)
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

TUdpReceiveBatch::TUdpReceiveBatch(std::size_t bufferBytes)
    : m_state(std::make_unique<TState>(bufferBytes))
{
}

TUdpReceiveBatch::~TUdpReceiveBatch() = default;

std::size_t TUdpReceiveBatch::Receive(TSocketHandle socket)
{
    for (;;) {
        m_state->Prepare();
        const int count = ::recvmmsg(
            static_cast<int>(socket), m_state->Messages.data(), kSize, MSG_DONTWAIT, nullptr);
        if (count >= 0) {
            for (int i = 0; i < count; ++i)
                TakeSystemDrops(m_state->Messages[static_cast<std::size_t>(i)].msg_hdr, m_state->SystemDrops);
            return static_cast<std::size_t>(count);
        }
        if (errno != EINTR)
            return 0;
    }
}

TReceivedDatagram TUdpReceiveBatch::Datagram(std::size_t slot) const
{
    mmsghdr& entry = m_state->Messages[slot];
    const sockaddr_in& sender = m_state->Senders[slot];
    TReceivedDatagram datagram;
    datagram.FromAddress = ntohl(sender.sin_addr.s_addr);
    datagram.FromPort = ntohs(sender.sin_port);
    datagram.ToAddress = DestinationOf(entry.msg_hdr);
    const std::size_t size = std::min<std::size_t>(entry.msg_len, m_state->BufferBytes);
    datagram.Bytes = std::string_view(m_state->Buffers.get() + slot * m_state->BufferBytes, size);
    datagram.Cut = (entry.msg_hdr.msg_flags & MSG_TRUNC) != 0;
    return datagram;
}

std::uint32_t TUdpReceiveBatch::SystemDrops() const
{
    return m_state->SystemDrops;
}
