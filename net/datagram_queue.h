#pragma once

#include "net/datagram_tap.h"

#include <atomic>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

// First-in-first-out store of received datagrams between the receive
// thread and the user-interface thread. It is bounded in datagrams and in
// bytes so that a flood cannot exhaust memory, and by a limit its consumer
// may lower (to what it can take in a while); what arrives beyond any bound
// is refused. Safe to use from both threads; the lock is held only while
// the store itself is touched.
class TDatagramQueue final {
public:
    static constexpr std::size_t kDefaultMaxDatagrams = 1'000'000;
    static constexpr std::size_t kDefaultMaxBytes = 64 * 1024 * 1024;

    explicit TDatagramQueue(
        std::size_t maxDatagrams = kDefaultMaxDatagrams, std::size_t maxBytes = kDefaultMaxBytes);

    enum class TPushResult {
        Queued,
        QueuedIntoEmpty, // the consumer may be idle: wake it
        Refused, // a bound is reached; the datagram is dropped
    };
    // beyondLimit: only the fixed bounds apply, not SetLimit's. from: the
    // sender, handed back by Pop.
    TPushResult Push(std::string datagram, bool beyondLimit = false, TEndpoint from = {});

    std::optional<std::string> Pop(TEndpoint* from = nullptr);
    bool Empty() const;
    std::size_t Size() const;

    // At most this many datagrams from now on (never more than the bound
    // it was made with); the ones already held stay.
    void SetLimit(std::size_t maxDatagrams);

private:
    const std::size_t m_maxDatagrams;
    const std::size_t m_maxBytes;
    std::atomic<std::size_t> m_limit;
    mutable std::mutex m_mutex;
    struct TEntry {
        std::string Datagram;
        TEndpoint From;
    };
    std::deque<TEntry> m_datagrams;
    std::size_t m_bytes = 0;
};
