#include "windows/screen_frame.h"

#include <QEvent>
#include <QWidget>
#include <optional>

namespace {

using TClock = std::chrono::steady_clock;

// When the next pass of the event loop is due; unset before the first.
std::optional<TClock::time_point>& NextPass()
{
    static std::optional<TClock::time_point> next;
    return next;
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

bool EventLoopPassDue()
{
    const std::optional<TClock::time_point>& next = NextPass();
    return !next || TClock::now() >= *next;
}

void EventLoopPassEnded()
{
    NextPass() = TClock::now() + kWorkBetweenPasses;
}

void EventLoopPassMade()
{
    NextPass() = TClock::now() + kScreenFrame;
}
