#pragma once

#include "net/datagram_queue.h"
#include "net/datagram_receivers.h"
#include "net/datagram_tap.h"

#include <QObject>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Hands received datagrams to their receivers on the user-interface
// thread, through the table of datagram kinds. The receive thread only
// fills a bounded queue, so a busy user interface loses nothing; the queue
// holds what the receivers take in about a second (measured as they take
// it), so a flood never holds the link back longer than that. Datagrams
// are dispatched from it one at a time and in arrival order, also from
// inside a nested event loop (never two at once: while a dispatch lets the
// user interface run, the next datagram waits).
class TDatagramDispatcher final : public QObject {
    Q_OBJECT

public:
    explicit TDatagramDispatcher(QObject* parent = nullptr);

    TDatagramReceivers& Receivers() { return m_receivers; }

    // Any thread: queues a received datagram and, when the queue was empty,
    // posts its dispatch; false when it is dropped for the queue's bounds.
    bool Enqueue(std::string datagram, TEndpoint from);
    // The same for a datagram the user brought in himself: never beyond the
    // queue's limit, and not counted as dropped.
    bool Inject(std::string datagram, TEndpoint from);
    // Any thread: datagrams dropped for the queue's bounds.
    std::uint64_t QueueDropped() const { return m_queueDropped.load(); }

    // Routes one datagram to its kind's receivers; a malformed one or one
    // of no kind is dropped without a word.
    void Dispatch(std::string_view bytes, TEndpoint from);

    bool Dispatching() const { return m_dispatching; }
    bool DatagramsWaiting() const { return !m_queue.Empty(); }
    bool DispatchPending() const { return m_dispatching || !m_queue.Empty(); }
    // The dispatches of the datagrams already queued, now; nothing when a
    // dispatch is running further up.
    void RunQueued();

private:
    void Queued(TDatagramQueue::TPushResult result);
    void PostDispatch();
    void DispatchQueued();
    void BoundQueueByWork(int dispatched, std::chrono::nanoseconds took);

    TDatagramReceivers m_receivers;
    TDatagramQueue m_queue;
    std::atomic<std::uint64_t> m_queueDropped { 0 };
    bool m_dispatching = false;
    double m_nanosecondsPerDatagram = 0; // the measured drain cost; 0 before any
    // When the last batch ended leaving datagrams queued; unset otherwise.
    std::optional<std::chrono::steady_clock::time_point> m_lastBatchEnd;
};
