#pragma once

#include "platform/udp.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

// One datagram of a batch: its sender, the address it was sent to (this
// machine's or a group's; 0 where the system reports none), and its bytes.
// Cut: it was longer than the batch's buffers; Bytes then holds its start.
struct TReceivedDatagram {
    std::uint32_t FromAddress = 0;
    std::uint16_t FromPort = 0;
    std::uint32_t ToAddress = 0;
    std::string_view Bytes;
    bool Cut = false;
};

// Reads the datagrams waiting on a socket that reports destinations
// (ReportDestinations), several per call into the system where it offers
// that. The bytes of each stay valid until the next Receive.
class TUdpReceiveBatch final {
public:
    static constexpr std::size_t kSize = 32;

    // bufferBytes per datagram: one more than the longest one wanted, so
    // that a longer one shows as cut.
    explicit TUdpReceiveBatch(std::size_t bufferBytes);
    ~TUdpReceiveBatch();
    TUdpReceiveBatch(const TUdpReceiveBatch&) = delete;
    TUdpReceiveBatch& operator=(const TUdpReceiveBatch&) = delete;

    // Reads up to kSize datagrams without blocking; how many it read (0
    // when none waits, or on a failure of the socket).
    std::size_t Receive(TSocketHandle socket);
    TReceivedDatagram Datagram(std::size_t slot) const;
    // The datagrams the system dropped on the socket since it was opened,
    // as the newest one read told (ReportSystemDrops; modulo 2^32); 0
    // where the system tells none.
    std::uint32_t SystemDrops() const;

private:
    struct TState;
    std::unique_ptr<TState> m_state;
};
