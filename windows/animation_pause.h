#pragma once

#include <chrono>
#include <memory>

class QWidget;

// The time an animation pause is measured in, and the wait for events
// within it. Tests put in a clock of their own.
class TAnimationClock {
public:
    using TTime = std::chrono::steady_clock::time_point;

    virtual ~TAnimationClock() = default;
    virtual TTime Now() = 0;
    // Handles the pending events, waiting for one until deadline at most.
    virtual void RunEvents(TTime deadline) = 0;
};

// The system's steady clock; the wait sleeps in the event loop.
std::shared_ptr<TAnimationClock> SteadyAnimationClock();

// Lets the user interface run for pause, measured by clock: input, timers,
// repaints and received datagrams are handled all the while. Throws
// TWindowClosed as soon as window is gone or closed has been set.
void PauseLettingUserInterfaceRun(QWidget* window, const bool& closed,
    const std::shared_ptr<TAnimationClock>& clock, std::chrono::milliseconds pause);
