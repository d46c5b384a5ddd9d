#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

class QWidget;

// The screen's refresh: what a viewer cannot see more often than the screen
// shows it is done at most once per frame.
inline constexpr std::chrono::milliseconds kScreenFrame { 16 };

// A piece of display work done at most once per screen frame: Request asks
// for it, and it runs at once when a frame has passed since it last ran,
// else from the event loop when the frame is over. The latest state is
// therefore on the screen within a frame of every change.
class TFrameJob final : public QObject {
public:
    TFrameJob(QObject* parent, std::function<void()> job);

    void Request();
    // Runs a requested job now, again while it asks for another frame.
    void Flush();
    bool Pending() const { return m_pending; }

private:
    void Run();

    std::function<void()> m_job;
    QTimer m_timer;
    QElapsedTimer m_lastRun;
    bool m_pending = false;
};

// Runs job's pending work before any input reaches box or its viewport
// (keys, input methods, clicks, drops, the context menu), so that what the
// user does lands after everything the program has already given the box.
void FlushBeforeInput(QWidget* box, QWidget* viewport, TFrameJob* job);

// Work between bits lets the event loop make a whole pass (input, timers,
// the link's datagrams, closing) after each quarter frame of work: what
// the user does is answered within a few milliseconds, however long the
// passes take, while what is drawn is still drawn once a frame (TFrameJob).
// Shared by every window of the user-interface thread, so nested steps of
// two windows share the beat. Measured on two copies at full speed: the
// same bits per second as passes a whole frame apart, with half the wait.
inline constexpr auto kWorkBetweenPasses = kScreenFrame / 4;

// True when the next pass is due: the caller then lets the event loop
// make it and says when it has ended.
bool EventLoopPassDue();
void EventLoopPassEnded();
// A whole pass has just been made otherwise (an animation pause, for one):
// the next is due a frame from now.
void EventLoopPassMade();
