#include "windows/animation_pause.h"

#include "windows/screen_frame.h"
#include "windows/user_interface_run.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

class TSteadyClock final : public TAnimationClock {
public:
    TTime Now() override { return std::chrono::steady_clock::now(); }

    void RunEvents(TTime deadline) override
    {
        // A timer that ends the wait at the deadline, rounded up so the wait
        // never ends before it.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Now());
        QTimer wake;
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        // A deadline already past gives a timer of 0 ms, which still wakes the wait below.
        wake.start(std::max<int>(0, static_cast<int>(left.count())));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

} // namespace

std::shared_ptr<TAnimationClock> SteadyAnimationClock()
{
    return std::make_shared<TSteadyClock>();
}

void PauseLettingUserInterfaceRun(QWidget* window, const bool& closed,
    const std::shared_ptr<TAnimationClock>& clock, TAnimationClock::TTime end)
{
    // Both may go with the window while events run.
    const QPointer<QWidget> alive(window);
    const std::shared_ptr<TAnimationClock> time = clock;
    while (time->Now() < end) {
        time->RunEvents(end);
        if (!alive || closed)
            throw TWindowClosed {};
    }
    EventLoopPassMade();
}

TAnimationClock::TTime NextPauseEnd(
    TAnimationClock::TTime now, TAnimationClock::TTime lastEnd, std::chrono::milliseconds pause)
{
    constexpr std::chrono::milliseconds kMoment { 50 };
    // With a pause of 100 ms and a last end at 1000, a call at 1010 gives 1100, not 1110; at 1050
    // the gap is no longer under 50 ms, so the result is 1150.
    if (lastEnd <= now && now - lastEnd < kMoment)
        return lastEnd + pause;
    return now + pause;
}
