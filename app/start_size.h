#pragma once

#include <QRect>
#include <QSize>

class QMainWindow;

// The main window's place and usual size at start.
inline constexpr QPoint kMainWindowStartPos(192, 115);
inline constexpr QSize kMainWindowUsualSize(1081, 653);

// The main window's size at start: wide and tall enough for `needed`
// (the window with a scrambler window and the strip in its client area)
// when a window of that size, its desktop frame included, still fits on
// the screen's available area below the start position; otherwise the
// usual height (at the width needed), whose scroll bars reach the rest.
QSize StartSizeFor(const QRect& available, QSize needed);

// Sizes window for the screen's available area: its client area then
// holds the scrambler window and the auto-hide strip together.
void FitStartSize(QMainWindow& window, const QRect& available);
