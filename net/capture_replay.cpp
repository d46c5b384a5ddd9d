#include "net/capture_replay.h"

#include "net/netlink.h"

#include <algorithm>

namespace {

// Datagrams handed on per turn of the event loop without pauses, so that
// the windows repaint and "Стоп" is heard in between.
constexpr std::size_t kBatch = 64;
// How long to wait when the link's queue is full.
constexpr int kFullQueueRetryMs = 10;
// How long the first datagram waits for the link's queue to empty: a
// stream from a live peer may never let it.
constexpr qint64 kDrainWaitMs = 2000;

} // namespace

TCaptureReplay::TCaptureReplay(TNetLink& link, std::shared_ptr<const TCaptureFlows> capture,
    std::vector<char> chosen, TReplayPace pace, QObject* parent)
    : QObject(parent)
    , m_link(link)
    , m_capture(std::move(capture))
    , m_chosen(std::move(chosen))
    , m_pace(pace)
{
    m_chosen.resize(m_capture->Flows().size(), 0);
    for (std::size_t f = 0; f < m_chosen.size(); ++f)
        if (m_chosen[f])
            m_total += m_capture->Flows()[f].Datagrams;
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TCaptureReplay::Feed);
}

TCaptureReplay::TCaptureReplay(
    TNetLink& link, const std::vector<TCapturedDatagram>& datagrams, TReplayPace pace, QObject* parent)
    : TCaptureReplay(link, std::make_shared<const TCaptureFlows>(CaptureFlows(datagrams)),
        std::vector<char>(datagrams.size(), 1), pace, parent)
{
}

void TCaptureReplay::Start()
{
    m_walk.emplace(*m_capture);
    ToChosen();
    m_replayed = 0;
    m_firstUs = m_walk->AtEnd() ? 0 : m_walk->TimeUs();
    m_begun = !m_beforeFirst;
    m_clock.start();
    m_timer.start(0);
}

void TCaptureReplay::Stop()
{
    m_timer.stop();
}

void TCaptureReplay::ToChosen()
{
    while (!m_walk->AtEnd() && !m_chosen[m_walk->Flow()])
        m_walk->Next();
}

qint64 TCaptureReplay::DueMs() const
{
    if (m_pace == TReplayPace::NoPauses)
        return 0;
    // Times may go backwards in a file merged from several captures.
    const std::int64_t us = std::max<std::int64_t>(0, m_walk->TimeUs() - m_firstUs);
    return (m_pace == TReplayPace::Tenfold ? us / 10 : us) / 1000;
}

void TCaptureReplay::Feed()
{
    if (!m_begun) {
        if (m_link.DispatchPending() && m_clock.elapsed() < kDrainWaitMs) {
            m_timer.start(1);
            return;
        }
        m_begun = true;
        m_beforeFirst();
        m_clock.restart();
    }
    const qint64 now = m_clock.elapsed();
    std::size_t fed = 0;
    bool full = false;
    while (!m_walk->AtEnd() && DueMs() <= now && fed < kBatch) {
        const TEndpoint from = m_capture->Flows()[m_walk->Flow()].From;
        if (!m_divert || !m_divert(m_walk->Payload(), from, m_walk->TimeUs())) {
            full = !m_link.InjectDatagram(std::string(m_walk->Payload()), from);
            if (full)
                break;
        }
        m_walk->Next();
        ToChosen();
        ++m_replayed;
        ++fed;
    }
    // The next turn is set before anyone hears of this one, so that a
    // listener sees the replay running until its end.
    if (full)
        m_timer.start(kFullQueueRetryMs);
    else if (!m_walk->AtEnd())
        m_timer.start(static_cast<int>(std::clamp<qint64>(DueMs() - now, 0, 1'000'000'000)));
    if (fed > 0)
        Q_EMIT Progress();
    if (m_walk->AtEnd())
        Q_EMIT Finished();
}
