#include "app/start_size.h"

#include "app/auto_hide_strip.h"
#include "windows/register_window.h"
#include "windows/scrembler.h"

#include <QAbstractScrollArea>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// The desktop's title bar and borders around the main window, which the
// window only learns once it is shown.
constexpr int kDesktopFrameHeight = 40;

// Measured in an area of its own: a sub-window draws its title bar and
// frame only inside one.
QSize ScremblerWindowSize()
{
    QMdiArea area;
    auto* probe = new QMdiSubWindow;
    SetUpRegisterWindow(*probe, QString());
    auto* client = new QWidget;
    client->setFixedSize(TForm_scrembler::kClientSize);
    probe->setWidget(client);
    area.addSubWindow(probe);
    return probe->sizeHint();
}

} // namespace

QSize StartSizeFor(const QRect& available, QSize needed)
{
    const QSize size = kMainWindowUsualSize.expandedTo(needed);
    const int bottom = kMainWindowStartPos.y() + kDesktopFrameHeight + size.height();
    if (size.height() > kMainWindowUsualSize.height() && bottom > available.bottom() + 1)
        return QSize(size.width(), kMainWindowUsualSize.height());
    return size;
}

void FitStartSize(QMainWindow& window, const QRect& available)
{
    window.resize(kMainWindowUsualSize);
    window.layout()->activate();
    // What lies around the client area: the menu, the tool bar and the
    // frame of the multi-document area; the strip is not shown yet.
    int frame = 0;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(window.centralWidget()))
        frame = 2 * area->frameWidth();
    const int chrome = window.height() - window.centralWidget()->height() + frame;
    const QSize scrembler = ScremblerWindowSize();
    const QSize needed(qMax(scrembler.width() + frame, window.minimumSizeHint().width()),
        chrome + scrembler.height() + TAutoHideStrip::kStripHeight);
    window.resize(StartSizeFor(available, needed));
}
