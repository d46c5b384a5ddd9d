#include "windows/screen_frame.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace {

using TClock = std::chrono::steady_clock;

// The beat of the whole passes of the event loop.
struct TBeat {
    std::optional<TClock::time_point> Next; // unset before the first pass
    TClock::time_point PassStart;
    // The longest of the recent passes, and of the recent delays of a pass
    // past its time (a step of work that was under way); a longer one is
    // remembered at once, a shorter one lowers it a little each pass.
    // Until passes have been seen, a quarter frame is allowed for one.
    TClock::duration LongestPass = kScreenFrame / 4;
    TClock::duration LongestDelay {};
};

constexpr auto kForgetPerPass = std::chrono::microseconds(250);

void Remember(TClock::duration& longest, TClock::duration value)
{
    longest = std::max<TClock::duration>(value, longest - kForgetPerPass);
}

TBeat& Beat()
{
    static TBeat beat;
    return beat;
}

} // namespace

TFrameJob::TFrameJob(QObject* parent, std::function<void()> job)
    : QObject(parent)
    , m_job(std::move(job))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { Run(); });
}

void TFrameJob::Request()
{
    m_pending = true;
    if (m_timer.isActive())
        return;
    // A change that comes a frame or more after the last is shown at once;
    // quicker ones wait for the rest of the frame.
    const qint64 since = m_lastRun.isValid() ? m_lastRun.elapsed() : kScreenFrame.count();
    if (since >= kScreenFrame.count())
        Run();
    else
        m_timer.start(static_cast<int>(kScreenFrame.count() - since));
}

void TFrameJob::Flush()
{
    // A job that does its work a part a frame asks again until it is done.
    while (m_pending) {
        m_timer.stop();
        Run();
    }
}

void TFrameJob::Run()
{
    m_pending = false;
    m_lastRun.start();
    m_job();
}

namespace {

class TInputFlush final : public QObject {
public:
    TInputFlush(QObject* parent, TFrameJob* job)
        : QObject(parent)
        , m_job(job)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::Drop:
        case QEvent::ContextMenu:
            m_job->Flush();
            break;
        default:
            break;
        }
        return false;
    }

private:
    TFrameJob* m_job;
};

} // namespace

void FlushBeforeInput(QWidget* box, QWidget* viewport, TFrameJob* job)
{
    auto* filter = new TInputFlush(box, job);
    box->installEventFilter(filter);
    viewport->installEventFilter(filter);
}

bool ScreenFrameDue()
{
    const auto now = TClock::now();
    TBeat& beat = Beat();
    if (beat.Next && now < *beat.Next)
        return false;
    if (beat.Next)
        Remember(beat.LongestDelay, now - *beat.Next);
    beat.PassStart = now;
    beat.Next = now + kScreenFrame;
    return true;
}

void ScreenFramePassEnded()
{
    // What a pass handles (input, timers) may come early in one pass and
    // late in the next, after its repaints: so from the end of one pass the
    // next is due a frame less the longest recent pass and delay later, and
    // neither the starts nor the ends of passes lie more than a frame apart
    // while passes and delays grow no longer. Passes that take most of a
    // frame still leave the work between them a quarter of one.
    constexpr auto kLeastWork = kScreenFrame / 4;
    const auto now = TClock::now();
    TBeat& beat = Beat();
    Remember(beat.LongestPass, now - beat.PassStart);
    beat.Next
        = now + std::max<TClock::duration>(kLeastWork, kScreenFrame - beat.LongestPass - beat.LongestDelay);
}

void ScreenFramePassed()
{
    Beat().Next = TClock::now() + kScreenFrame;
}
