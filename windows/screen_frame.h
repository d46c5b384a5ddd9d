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

// True once per screen frame, on a beat that a pass's own length does not
// stretch: the caller then lets the event loop make a whole pass (input,
// timers, repaints, closing) and says when it has ended. Shared by every
// window of the user-interface thread, so nested steps of two windows
// share a frame.
bool ScreenFrameDue();
// The pass ScreenFrameDue asked for has ended: the next one comes so that
// passes start, and end, within a frame of each other.
void ScreenFramePassEnded();
// A whole pass has just been made (an animation pause, for one): the next
// is due a frame from now.
void ScreenFramePassed();
