#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class QMdiArea;
class QWidget;
struct TWindowRegistry;

// Where a new window opens within client (all rects in one coordinate
// system): its whole frame inside client, covering none of keepClear and
// as little of the others as the room allows, shrunk towards minimum where
// only that keeps keepClear uncovered. `window` is the frame where it would
// open by default; that place is kept when it meets these rules. Where
// heightFor tells the height the window needs at a width (its labels wrap
// when it is narrower), a narrower window that needs no scrolling comes
// before a shrunk one that does. A window larger than client opens at
// client's top left.
QRect ChildPlace(const QRect& client, const QRect& window, QSize minimum, const QList<QRect>& others,
    const QList<QRect>& keepClear, const std::function<int(int)>& heightFor = {});

// How far the main window's client area should grow, within `room`, so that
// `wanted` lies inside it beside the rest: the size of client joined with
// wanted, at most client's size plus room.
QSize GrownClient(const QRect& client, const QRect& wanted, QSize room);

// The smallest size window's layout lets it take.
QSize SmallestSize(const QWidget& window);

// The frames of the child windows open in area, `except` left out.
QList<QRect> ChildFrames(const QMdiArea& area, const QWidget* except);

// The start value boxes of the open scrambler and descrambler windows, in
// the coordinates of area's viewport.
QList<QRect> StartValueBoxes(const QMdiArea& area, const TWindowRegistry& registry);

// Opens a new child window at the size its content needs where the room
// allows: the main window grows, as far as its screen's available area
// lets it, to hold the window beside the others; then the window is shrunk
// to the client area where its layout lets it, and moved where ChildPlace
// says.
void PlaceChildWindow(QMdiArea& area, QWidget& window, const TWindowRegistry& registry);

// The same for a window of its own on the desktop (the replay window),
// placed over area's client area.
void PlaceOverClientArea(QMdiArea& area, QWidget& window, const TWindowRegistry& registry);
