#pragma once

#include "net/host_address.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

// Where refused datagrams come from, for a flood to be named by its
// senders: the counts of the busiest senders, kept in a fixed room
// whatever the number of senders (the "space-saving" count: a newcomer
// takes the place of the least count, which it inherits, so a sender that
// sends much is never missed). Counted on the receive thread, read on the
// user-interface thread.
struct TRefusalSource {
    TIPv4 Address = 0;
    std::uint64_t Count = 0;
};

class TRefusalTally final {
public:
    void Count(TIPv4 sender);
    // The busiest senders, most first, at most most.
    std::vector<TRefusalSource> Busiest(std::size_t most) const;

private:
    static constexpr std::size_t kRoom = 16;
    mutable std::mutex m_mutex;
    std::array<TRefusalSource, kRoom> m_sources {};
    std::size_t m_used = 0;
};

// How many datagrams were refused over the last kSpan, from a link's count
// looked at now and then: a flood is kFlood of them or more.
class TRecentRefusals final {
public:
    using TClock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kSpan { 10 };
    static constexpr std::uint64_t kFlood = 1000;

    void Look(std::uint64_t refused, TClock::time_point now);
    std::uint64_t Recent() const;
    bool Flood() const { return Recent() >= kFlood; }

private:
    struct TLook {
        TClock::time_point At;
        std::uint64_t Refused;
    };
    std::deque<TLook> m_looks; // the oldest within kSpan first
};
