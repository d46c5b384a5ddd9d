#include "net/capture_replay.h"

#include "net/netlink.h"

#include <algorithm>

namespace {

// Datagrams handed on per turn of the event loop without pauses, so that
// the windows repaint and "Стоп" is heard in between.
constexpr std::size_t kBatch = 64;
// How long to wait when the link's queue is full.
constexpr int kFullQueueRetryMs = 10;

} // namespace

TCaptureReplay::TCaptureReplay(
    TNetLink& link, std::vector<TCapturedDatagram> datagrams, TReplayPace pace, QObject* parent)
    : QObject(parent)
    , m_link(link)
    , m_datagrams(std::move(datagrams))
    , m_pace(pace)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TCaptureReplay::Feed);
}

void TCaptureReplay::Start()
{
    m_next = 0;
    m_clock.start();
    m_timer.start(0);
}

void TCaptureReplay::Stop()
{
    m_timer.stop();
}

qint64 TCaptureReplay::DueMs(std::size_t i) const
{
    if (m_pace == TReplayPace::NoPauses)
        return 0;
    // Times may go backwards in a file merged from several captures.
    const std::int64_t us = std::max<std::int64_t>(0, m_datagrams[i].TimeUs - m_datagrams.front().TimeUs);
    return (m_pace == TReplayPace::Tenfold ? us / 10 : us) / 1000;
}

void TCaptureReplay::Feed()
{
    const qint64 now = m_clock.elapsed();
    std::size_t fed = 0;
    bool full = false;
    while (m_next < m_datagrams.size() && DueMs(m_next) <= now && fed < kBatch) {
        full = !m_link.InjectDatagram(m_datagrams[m_next].Payload, m_datagrams[m_next].From);
        if (full)
            break;
        ++m_next;
        ++fed;
    }
    // The next turn is set before anyone hears of this one, so that a
    // listener sees the replay running until its end.
    if (full)
        m_timer.start(kFullQueueRetryMs);
    else if (m_next < m_datagrams.size())
        m_timer.start(static_cast<int>(std::clamp<qint64>(DueMs(m_next) - now, 0, 1'000'000'000)));
    if (fed > 0)
        Q_EMIT Progress();
    if (m_next == m_datagrams.size())
        Q_EMIT Finished();
}
