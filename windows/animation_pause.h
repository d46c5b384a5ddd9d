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

// Lets the user interface run until clock reaches end: input, timers,
// repaints and received datagrams are handled all the while. Throws
// TWindowClosed as soon as window is gone or closed has been set.
void PauseLettingUserInterfaceRun(QWidget* window, const bool& closed,
    const std::shared_ptr<TAnimationClock>& clock, TAnimationClock::TTime end);

// The end of a pause that starts now, on a beat: when the last pause ended
// only a moment ago, this one ends a whole pause after it, so that the short
// steps between pauses do not add up over a character.
TAnimationClock::TTime NextPauseEnd(
    TAnimationClock::TTime now, TAnimationClock::TTime lastEnd, std::chrono::milliseconds pause);
