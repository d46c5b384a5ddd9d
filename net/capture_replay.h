#pragma once

#include "net/capture_flows.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class TNetLink;

enum class TReplayPace {
    Recorded, // the times of the file
    Tenfold, // ten times as fast
    NoPauses, // one after the other
};

// Feeds the datagrams of the chosen flows of a capture into the link's
// dispatch as if they had been received, in the order of the file, at the
// chosen pace. Runs on the user-interface thread from timers, so the
// windows follow as they do with a live peer.
class TCaptureReplay final : public QObject {
    Q_OBJECT

public:
    // chosen holds a flag per flow of capture.
    TCaptureReplay(TNetLink& link, std::shared_ptr<const TCaptureFlows> capture, std::vector<char> chosen,
        TReplayPace pace, QObject* parent = nullptr);
    // Every datagram of the list.
    TCaptureReplay(TNetLink& link, const std::vector<TCapturedDatagram>& datagrams, TReplayPace pace,
        QObject* parent = nullptr);

    // Runs on the user-interface thread just before the first datagram is
    // handed on, once the datagrams queued before it have been dispatched.
    void SetBeforeFirst(std::function<void()> beforeFirst) { m_beforeFirst = std::move(beforeFirst); }
    // Sees each datagram before it is handed on, with its recorded time
    // (microseconds since 1970); one it returns true for is taken by it and
    // not handed on.
    using TDivert = std::function<bool(std::string_view datagram, TEndpoint from, std::int64_t timeUs)>;
    void SetDivert(TDivert divert) { m_divert = std::move(divert); }
    void Start();
    void Stop();
    bool Running() const { return m_timer.isActive(); }
    std::size_t Replayed() const { return m_replayed; }
    std::size_t Total() const { return m_total; }

Q_SIGNALS:
    void Progress();
    void Finished();

private:
    void Feed();
    // Milliseconds after the start at which the walk's datagram is due.
    qint64 DueMs() const;
    // To the first chosen datagram from the walk's on, or the end.
    void ToChosen();

    TNetLink& m_link;
    std::shared_ptr<const TCaptureFlows> m_capture;
    std::vector<char> m_chosen;
    const TReplayPace m_pace;
    std::size_t m_total = 0;
    std::optional<TCaptureWalk> m_walk; // at the next datagram to hand on
    std::size_t m_replayed = 0;
    std::int64_t m_firstUs = 0;
    std::function<void()> m_beforeFirst;
    TDivert m_divert;
    bool m_begun = false;
    QElapsedTimer m_clock;
    QTimer m_timer;
};
