#include "net/datagram_dispatcher.h"

#include "net/datagram_kinds.h"

#include <QPointer>
#include <algorithm>

namespace {

// Datagrams dispatched per turn of the event loop, and the time a turn may
// take, before the other events get theirs, so that a flood never freezes
// repaints and input.
constexpr int kDispatchBatch = 256;
constexpr std::chrono::milliseconds kBatchTime { 8 };

// The queue holds what the receivers take in this long, as measured while
// they take it, so that after any flood the link catches up within it: a
// chat line behind a flood waits no longer. Never fewer than kMinQueued,
// so that a user interface busy for a moment loses nothing of a peer's
// steady stream, and a long line (1,000 characters are 8,008 bits) from a
// scrambler faster than this copy, whose bits come a frame's at a time,
// arrives whole.
constexpr std::chrono::nanoseconds kQueuedWork = std::chrono::seconds(1);
constexpr std::size_t kMinQueued = 16384;
constexpr std::chrono::milliseconds kLongestTurn { 1000 };

} // namespace

TDatagramDispatcher::TDatagramDispatcher(QObject* parent)
    : QObject(parent)
{
}

bool TDatagramDispatcher::Enqueue(std::string datagram, TEndpoint from)
{
    const TDatagramKind* kind = DatagramKindOf(datagram);
    const bool urgent = kind && kind->Urgent && kind->Urgent(datagram);
    const TDatagramQueue::TPushResult result = m_queue.Push(std::move(datagram), urgent, from);
    if (result == TDatagramQueue::TPushResult::Refused)
        m_queueDropped.fetch_add(1);
    Queued(result);
    return result != TDatagramQueue::TPushResult::Refused;
}

bool TDatagramDispatcher::Inject(std::string datagram, TEndpoint from)
{
    const TDatagramQueue::TPushResult result = m_queue.Push(std::move(datagram), false, from);
    Queued(result);
    return result != TDatagramQueue::TPushResult::Refused;
}

void TDatagramDispatcher::Queued(TDatagramQueue::TPushResult result)
{
    if (result == TDatagramQueue::TPushResult::QueuedIntoEmpty)
        PostDispatch();
}

void TDatagramDispatcher::Dispatch(std::string_view bytes, TEndpoint from)
{
    if (const TDatagramKind* kind = DatagramKindOf(bytes))
        kind->Dispatch(bytes, from, m_receivers);
}

void TDatagramDispatcher::RunQueued()
{
    DispatchQueued();
}

void TDatagramDispatcher::PostDispatch()
{
    QMetaObject::invokeMethod(
        this, [this] { DispatchQueued(); }, Qt::QueuedConnection);
}

void TDatagramDispatcher::DispatchQueued()
{
    // A dispatch that lets the user interface run brings us here nested;
    // the next datagram then waits until the running one has returned.
    if (m_dispatching)
        return;
    const QPointer<TDatagramDispatcher> alive(this);
    const auto start = std::chrono::steady_clock::now();
    int dispatched = 0;
    for (; dispatched < kDispatchBatch; ++dispatched) {
        if (dispatched > 0 && (dispatched & 7) == 0 && std::chrono::steady_clock::now() - start > kBatchTime)
            break;
        TEndpoint from;
        std::optional<std::string> datagram = m_queue.Pop(&from);
        if (!datagram)
            break;
        m_dispatching = true;
        try {
            Dispatch(*datagram, from);
        } catch (...) {
            // A failure inside a receiving window is swallowed.
        }
        if (!alive)
            return;
        m_dispatching = false;
    }
    const auto end = std::chrono::steady_clock::now();
    // While the queue stays full, the time from the last batch's end to
    // this one's counts too: repaints, other events and other programs
    // take their share between batches, and the drain is what the bound is
    // about. A longer gap is a user interface blocked elsewhere, which says
    // nothing of it.
    auto took = end - start;
    if (m_lastBatchEnd && start - *m_lastBatchEnd < kLongestTurn)
        took = end - *m_lastBatchEnd;
    if (dispatched > 0)
        BoundQueueByWork(dispatched, took);
    m_lastBatchEnd.reset();
    if (!m_queue.Empty()) {
        m_lastBatchEnd = end;
        PostDispatch();
    }
}

void TDatagramDispatcher::BoundQueueByWork(int dispatched, std::chrono::nanoseconds took)
{
    // Smoothed over batches, so that one slow datagram (a window that let
    // the user interface run) does not throw the bound about.
    const double cost = static_cast<double>(took.count()) / dispatched;
    double& smoothed = m_nanosecondsPerDatagram;
    smoothed = smoothed == 0 ? cost : 0.8 * smoothed + 0.2 * cost;
    const double fits = static_cast<double>(kQueuedWork.count()) / std::max(smoothed, 1.0);
    m_queue.SetLimit(std::max(kMinQueued, static_cast<std::size_t>(std::min(fits, 1e9))));
}
