#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QMainWindow;

// The main window's place and usual size at start.
inline constexpr QPoint kMainWindowStartPos(192, 115);
inline constexpr QSize kMainWindowUsualSize(1081, 653);

// The desktop's title bar and borders around the main window, which the
// window only learns once it is shown.
inline constexpr QMargins kDesktopFrame(4, 32, 4, 8);

// The main window's size at start: wide and tall enough for `needed`
// (the window with a scrambler window and the strip in its client area)
// when a window of that size, its desktop frame included, still fits on
// the screen's available area below the start position; otherwise the
// usual height (at the width needed), whose scroll bars reach the rest.
QSize StartSizeFor(const QRect& available, QSize needed);

// Where the main window opens: at `place` with `size` where the screen's
// available area holds it with its desktop frame; otherwise moved into
// that area, grown towards `needed` and shrunk as far as the area asks;
// maximised where even its smallest size does not fit.
struct TStartGeometry {
    QPoint Place; // of the desktop frame's top left corner
    QSize Size;
    bool Maximised = false;
};
TStartGeometry StartGeometryFor(
    const QRect& available, QPoint place, QSize size, QSize needed, QSize minimum);

// Places and sizes window for the screen's available area: where there is
// room, its client area holds the scrambler window and the auto-hide
// strip together.
void FitStartSize(QMainWindow& window, const QRect& available);
