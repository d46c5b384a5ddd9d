#include "users/dialog_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CentreOnDesktop(QWidget& window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desktop = screen->availableGeometry();
    // Uses the current size, so the window must be resized first.
    window.move(desktop.center() - QPoint(window.width() / 2, window.height() / 2));
}
