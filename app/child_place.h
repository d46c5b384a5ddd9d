#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QMdiArea;
class QWidget;
struct TWindowRegistry;

// Where a new window opens within client (all rects in one coordinate
// system): its whole frame inside client, covering none of keepClear and
// as little of the others as the room allows, shrunk towards minimum where
// only that keeps keepClear uncovered. `window` is the frame where it would
// open by default; that place is kept when it meets these rules. A window
// larger than client opens at client's top left.
QRect ChildPlace(const QRect& client, const QRect& window, QSize minimum, const QList<QRect>& others,
    const QList<QRect>& keepClear);

// The smallest size window's layout lets it take.
QSize SmallestSize(const QWidget& window);

// The frames of the child windows open in area, `except` left out.
QList<QRect> ChildFrames(const QMdiArea& area, const QWidget* except);

// The start value boxes of the open scrambler and descrambler windows, in
// the coordinates of area's viewport.
QList<QRect> StartValueBoxes(const QMdiArea& area, const TWindowRegistry& registry);

// Shrinks a new child window to area's client area where its layout lets
// it, and moves it where ChildPlace says.
void PlaceChildWindow(QMdiArea& area, QWidget& window, const TWindowRegistry& registry);

// The same for a window of its own on the desktop (the replay window),
// placed over area's client area.
void PlaceOverClientArea(QMdiArea& area, QWidget& window, const TWindowRegistry& registry);
