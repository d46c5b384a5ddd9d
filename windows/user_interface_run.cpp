#include "windows/user_interface_run.h"

#include "net/netlink.h"
#include "windows/screen_frame.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

void LetUserInterfaceRun(QWidget* window, const bool& closed, TNetLink& link, bool everyStep)
{
    const QPointer<QWidget> alive(window);
    if (ScreenFrameDue() || everyStep) {
        QCoreApplication::processEvents();
        ScreenFramePassed();
    } else {
        link.RunQueuedDispatches();
    }
    if (!alive || closed)
        throw TWindowClosed {};
}
