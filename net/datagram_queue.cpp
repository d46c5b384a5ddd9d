/*
 * Holds datagrams in arrival order under one mutex, which guards the deque and its byte count
 * together. Push adds to the count and Pop takes the same amount off, so it matches the text held.
 * The consumer's limit is an atomic outside the mutex, so changing it never waits for a push or a
 * pop.
 */
#include "net/datagram_queue.h"

#include <algorithm>

TDatagramQueue::TDatagramQueue(std::size_t maxDatagrams, std::size_t maxBytes)
    : m_maxDatagrams(maxDatagrams)
    , m_maxBytes(maxBytes)
    , m_limit(maxDatagrams)
{
}

TDatagramQueue::TPushResult TDatagramQueue::Push(std::string datagram, bool beyondLimit, TEndpoint from)
{
    const std::lock_guard lock(m_mutex);
    const std::size_t limit = beyondLimit ? m_maxDatagrams : m_limit.load(std::memory_order_relaxed);
    // The byte count never exceeds its maximum, so the subtraction cannot wrap. With 100 allowed
    // and 90 held, 10 more bytes fit and 11 are refused.
    if (m_datagrams.size() >= limit || datagram.size() > m_maxBytes - m_bytes)
        return TPushResult::Refused;
    const bool wasEmpty = m_datagrams.empty();
    // Counted before the move below, which leaves the string's size unspecified.
    m_bytes += datagram.size();
    m_datagrams.push_back({ std::move(datagram), from });
    return wasEmpty ? TPushResult::QueuedIntoEmpty : TPushResult::Queued;
}

std::optional<std::string> TDatagramQueue::Pop(TEndpoint* from)
{
    const std::lock_guard lock(m_mutex);
    if (m_datagrams.empty())
        return std::nullopt;
    // The sender is written just when a datagram is returned; on an empty queue the caller's value
    // stays.
    if (from)
        *from = m_datagrams.front().From;
    std::string datagram = std::move(m_datagrams.front().Datagram);
    m_datagrams.pop_front();
    m_bytes -= datagram.size();
    return datagram;
}

bool TDatagramQueue::Empty() const
{
    const std::lock_guard lock(m_mutex);
    return m_datagrams.empty();
}

std::size_t TDatagramQueue::Size() const
{
    const std::lock_guard lock(m_mutex);
    return m_datagrams.size();
}

void TDatagramQueue::SetLimit(std::size_t maxDatagrams)
{
    m_limit.store(std::min(maxDatagrams, m_maxDatagrams), std::memory_order_relaxed);
}
