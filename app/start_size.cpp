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
    const int bottom = kMainWindowStartPos.y() + kDesktopFrame.top() + kDesktopFrame.bottom() + size.height();
    if (size.height() > kMainWindowUsualSize.height() && bottom > available.bottom() + 1)
        return QSize(size.width(), kMainWindowUsualSize.height());
    return size;
}

TStartGeometry StartGeometryFor(const QRect& available, QPoint place, QSize size, QSize needed, QSize minimum)
{
    const QSize frame(
        kDesktopFrame.left() + kDesktopFrame.right(), kDesktopFrame.top() + kDesktopFrame.bottom());
    if (available.contains(QRect(place, size + frame)))
        return { place, size, false };
    const QSize room = available.size() - frame;
    if (minimum.width() > room.width() || minimum.height() > room.height())
        return { available.topLeft(), room.expandedTo(minimum), true };
    // Moved anyway: as large as the client area needs, as far as the
    // screen allows.
    const QSize fitted = size.expandedTo(needed).boundedTo(room);
    const QPoint moved(
        qBound(available.left(), place.x(), available.right() + 1 - fitted.width() - frame.width()),
        qBound(available.top(), place.y(), available.bottom() + 1 - fitted.height() - frame.height()));
    return { moved, fitted, false };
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
    const TStartGeometry start = StartGeometryFor(
        available, kMainWindowStartPos, StartSizeFor(available, needed), needed, window.minimumSizeHint());
    window.move(start.Place);
    window.resize(start.Size);
    window.setWindowState(start.Maximised ? Qt::WindowMaximized : Qt::WindowNoState);
}
