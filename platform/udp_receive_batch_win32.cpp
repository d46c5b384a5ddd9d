#include "platform/udp_receive_batch.h"

#include "platform/windows_sockets_win32.h"

#include <array>
#include <cstring>
#include <mswsock.h>
#include <ws2tcpip.h>

// WSARecvMsg, one datagram per call, until none waits or the batch is full.
struct TUdpReceiveBatch::TState {
    explicit TState(std::size_t bufferBytes)
        : BufferBytes(bufferBytes)
        , Buffers(std::make_unique_for_overwrite<char[]>(kSize * bufferBytes))
    {
    }

    const std::size_t BufferBytes;
    std::unique_ptr<char[]> Buffers;
    std::array<sockaddr_in, kSize> Senders {};
    std::array<std::uint32_t, kSize> Destinations {};
    std::array<std::size_t, kSize> Sizes {};
    std::array<bool, kSize> Cut {};
    LPFN_WSARECVMSG ReceiveMessage = nullptr;
};

namespace {

// The function is the provider's, the same for every UDP socket.
LPFN_WSARECVMSG ReceiveMessageFunction(SOCKET socket)
{
    GUID id = WSAID_WSARECVMSG;
    LPFN_WSARECVMSG function = nullptr;
    DWORD returned = 0;
    if (::WSAIoctl(socket, SIO_GET_EXTENSION_FUNCTION_POINTER, &id, sizeof id, &function, sizeof function,
            &returned, nullptr, nullptr)
        != 0)
        return nullptr;
    return function;
}

std::uint32_t DestinationOf(WSAMSG& message)
{
    for (WSACMSGHDR* c = WSA_CMSG_FIRSTHDR(&message); c; c = WSA_CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO) {
            IN_PKTINFO info {};
            std::memcpy(&info, WSA_CMSG_DATA(c), sizeof info);
            return ::ntohl(info.ipi_addr.s_addr);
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
    const SOCKET native = static_cast<SOCKET>(socket);
    TState& state = *m_state;
    if (!state.ReceiveMessage)
        state.ReceiveMessage = ReceiveMessageFunction(native);
    if (!state.ReceiveMessage)
        return 0;
    std::size_t count = 0;
    while (count < kSize) {
        struct alignas(WSACMSGHDR) {
            char Bytes[WSA_CMSG_SPACE(sizeof(IN_PKTINFO))];
        } control {};
        WSABUF buffer { static_cast<ULONG>(state.BufferBytes), state.Buffers.get() + count * state.BufferBytes };
        WSAMSG message {};
        message.name = reinterpret_cast<sockaddr*>(&state.Senders[count]);
        message.namelen = sizeof(sockaddr_in);
        message.lpBuffers = &buffer;
        message.dwBufferCount = 1;
        message.Control = { sizeof control.Bytes, control.Bytes };
        DWORD received = 0;
        if (state.ReceiveMessage(native, &message, &received, nullptr, nullptr) != 0) {
            // Longer than the buffer: its start is there, marked as cut.
            if (::WSAGetLastError() != WSAEMSGSIZE)
                break; // none waits, or a failure, which ends the batch
            received = static_cast<DWORD>(state.BufferBytes);
            message.dwFlags |= MSG_TRUNC;
        }
        state.Sizes[count] = received;
        state.Cut[count] = (message.dwFlags & MSG_TRUNC) != 0;
        state.Destinations[count] = DestinationOf(message);
        ++count;
    }
    return count;
}

TReceivedDatagram TUdpReceiveBatch::Datagram(std::size_t slot) const
{
    const TState& state = *m_state;
    TReceivedDatagram datagram;
    datagram.FromAddress = ::ntohl(state.Senders[slot].sin_addr.s_addr);
    datagram.FromPort = ::ntohs(state.Senders[slot].sin_port);
    datagram.ToAddress = state.Destinations[slot];
    datagram.Bytes = std::string_view(state.Buffers.get() + slot * state.BufferBytes, state.Sizes[slot]);
    datagram.Cut = state.Cut[slot];
    return datagram;
}

// Winsock tells no count of the datagrams it dropped.
std::uint32_t TUdpReceiveBatch::SystemDrops() const
{
    return 0;
}
