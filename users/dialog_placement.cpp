/*
 * Sets a dialog's font and centres a window on the primary screen.
 */
#include "users/dialog_placement.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void UseDialogFont(QWidget& dialog)
{
    dialog.setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
}

void CentreOnDesktop(QWidget& window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desktop = screen->availableGeometry();
    // Uses the current size, so the window must be resized first.
    window.move(desktop.center() - QPoint(window.width() / 2, window.height() / 2));
}
