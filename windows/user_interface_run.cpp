#include "windows/user_interface_run.h"

#include "net/netlink.h"
#include "windows/screen_frame.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

void FlushFrameBits(TNetLink& link) noexcept
{
    try {
        link.FlushBits();
    } catch (...) {
    }
}

void LetUserInterfaceRun(QWidget* window, const bool& closed, TNetLink& link, bool everyStep)
{
    const QPointer<QWidget> alive(window);
    if (everyStep) {
        FlushFrameBits(link);
        QCoreApplication::processEvents();
        EventLoopPassMade();
    } else if (EventLoopPassDue()) {
        FlushFrameBits(link);
        QCoreApplication::processEvents();
        EventLoopPassEnded();
    } else {
        link.RunQueuedDispatches();
    }
    if (!alive || closed)
        throw TWindowClosed {};
}
