#pragma once

#include "net/capture_reader.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <vector>

class TNetLink;

enum class TReplayPace {
    Recorded, // the times of the file
    Tenfold, // ten times as fast
    NoPauses, // one after the other
};

// Feeds the datagrams of a flow into the link's dispatch as if they had
// been received, at the chosen pace. Runs on the user-interface thread from
// timers, so the windows follow as they do with a live peer.
class TCaptureReplay final : public QObject {
    Q_OBJECT

public:
    TCaptureReplay(TNetLink& link, std::vector<TCapturedDatagram> datagrams, TReplayPace pace,
        QObject* parent = nullptr);

    void Start();
    void Stop();
    bool Running() const { return m_timer.isActive(); }
    std::size_t Replayed() const { return m_next; }
    std::size_t Total() const { return m_datagrams.size(); }

Q_SIGNALS:
    void Progress();
    void Finished();

private:
    void Feed();
    // Milliseconds after the start at which datagram i is due.
    qint64 DueMs(std::size_t i) const;

    TNetLink& m_link;
    std::vector<TCapturedDatagram> m_datagrams;
    const TReplayPace m_pace;
    std::size_t m_next = 0;
    QElapsedTimer m_clock;
    QTimer m_timer;
};
