#pragma once

#include <QSize>

class QMdiSubWindow;
class QWidget;

// Makes content the client of a lab window inside a frameless scroll
// area: the window then shrinks to a small client area, and what no
// longer fits is scrolled to instead of cut off.
void SetShrinkingContent(QMdiSubWindow& window, QWidget* content);

// What a child window asks of the room it opens in, its frame included.
// Preferred shows its content as laid out; Smallest is the narrowest that
// keeps every control in view without scrolling sideways, as tall as the
// content is at that width (its labels wrap, so it grows taller). A window
// without shrinking content asks its layout's sizes, one of fixed size
// that size.
struct TWindowNeeds {
    QSize Preferred;
    QSize Smallest;
    // Whether the content scrolls where the window is smaller.
    bool Scrolls = false;
};
TWindowNeeds WindowNeeds(const QWidget& window);

// The height at which window, `width` wide, shows its whole content
// without scrolling.
int WindowHeightFor(const QWidget& window, int width);

// How far the content of window scrolls down as it lies now: where labels
// wrap, the height for a width is an estimate, and this is the truth.
int ScrolledHeight(const QWidget& window);

// Sizes a lab window whose content is laid out (not placed at fixed pixels)
// to what the content asks for, at least least: called once it is shown, so
// the frame is known; the main window's placement then shrinks it onto a
// smaller client area, where the content scrolls.
void OpenAtContentSize(QMdiSubWindow& window, QSize least);
