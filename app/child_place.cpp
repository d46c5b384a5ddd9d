#include "app/child_place.h"

#include "windows/descrembler.h"
#include "windows/scrembler.h"
#include "windows/start_reg_edit.h"
#include "windows/workbench.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <tuple>

namespace {

// The left edges (or top edges) a window of length `length` may take in
// [from, to]: the ends of the room and the sides of what is already
// there; one edge, `from`, when the room is too short.
QList<int> Edges(int from, int to, int length, int usual, const QList<QPair<int, int>>& spans)
{
    const int last = to + 1 - length;
    if (last <= from)
        return { from };
    QList<int> edges { from, last, usual };
    for (const auto& [begin, end] : spans) {
        edges << end + 1 << begin - length;
    }
    for (int& edge : edges)
        edge = std::clamp(edge, from, last);
    return edges;
}

qint64 Area(const QRect& rect)
{
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

} // namespace

namespace {

// The largest rectangles of client that none of boxes touches.
QList<QRect> FreeRegions(const QRect& client, const QList<QRect>& boxes)
{
    QList<int> lefts { client.left() }, rights { client.right() }, tops { client.top() },
        bottoms { client.bottom() };
    for (const QRect& box : boxes) {
        lefts << box.right() + 1;
        rights << box.left() - 1;
        tops << box.bottom() + 1;
        bottoms << box.top() - 1;
    }
    QList<QRect> free;
    for (int left : lefts)
        for (int right : rights)
            for (int top : tops)
                for (int bottom : bottoms) {
                    const QRect rect = QRect(QPoint(left, top), QPoint(right, bottom)) & client;
                    if (rect.isEmpty() || std::any_of(boxes.begin(), boxes.end(), [&](const QRect& box) {
                            return rect.intersects(box);
                        }))
                        continue;
                    free.append(rect);
                }
    return free;
}

// The best place for a window of size within room: the least overlap with
// others, then the nearest to its usual place, then top to bottom and left
// to right: that score, y and x last.
std::tuple<qint64, int, int, int> BestPlace(
    const QRect& room, QSize size, QPoint usual, const QList<QRect>& others)
{
    QList<QPair<int, int>> columns;
    QList<QPair<int, int>> rows;
    for (const QRect& rect : others) {
        columns.append({ rect.left(), rect.right() });
        rows.append({ rect.top(), rect.bottom() });
    }
    const QList<int> xs = Edges(room.left(), room.right(), size.width(), usual.x(), columns);
    const QList<int> ys = Edges(room.top(), room.bottom(), size.height(), usual.y(), rows);
    auto best = std::make_tuple(std::numeric_limits<qint64>::max(), 0, 0, 0);
    for (int y : ys)
        for (int x : xs) {
            qint64 overlap = 0;
            for (const QRect& other : others)
                overlap += Area(QRect(QPoint(x, y), size) & other);
            best = std::min(
                best, std::make_tuple(overlap, std::abs(x - usual.x()) + std::abs(y - usual.y()), y, x));
        }
    return best;
}

} // namespace

QRect ChildPlace(const QRect& client, const QRect& window, QSize minimum, const QList<QRect>& others,
    const QList<QRect>& keepClear)
{
    const auto covers = [&](const QRect& rect) {
        return std::any_of(
            keepClear.begin(), keepClear.end(), [&](const QRect& box) { return rect.intersects(box); });
    };
    if (client.contains(window) && !covers(window))
        return window;
    const QSize size = window.size();
    // Whole beside the boxes; else shrunk, as little as may be, beside them.
    std::optional<std::tuple<qint64, int, int, int>> whole;
    QRect shrunk;
    for (const QRect& region : FreeRegions(client, keepClear)) {
        if (size.width() <= region.width() && size.height() <= region.height()) {
            const auto place = BestPlace(region, size, window.topLeft(), others);
            if (!whole || place < *whole)
                whole = place;
        } else if (minimum.width() <= region.width() && minimum.height() <= region.height()) {
            const QSize fitted = size.boundedTo(region.size());
            if (Area(QRect(QPoint(), fitted)) > Area(shrunk))
                shrunk = QRect(region.topLeft(), fitted);
        }
    }
    if (whole)
        return QRect(QPoint(std::get<3>(*whole), std::get<2>(*whole)), size);
    if (!shrunk.isEmpty())
        return shrunk;
    // No room beside the boxes: the top left of the client area, so that a
    // window taller than it shows its upper part and scrolls to the rest.
    const QSize fitted = size.boundedTo(client.size()).expandedTo(minimum);
    const auto place = BestPlace(client, fitted, window.topLeft(), others);
    return QRect(QPoint(std::get<3>(place), std::get<2>(place)), fitted);
}

QSize SmallestSize(const QWidget& window)
{
    return window.minimumSize().expandedTo(window.minimumSizeHint());
}

QList<QRect> ChildFrames(const QMdiArea& area, const QWidget* except)
{
    QList<QRect> frames;
    for (QMdiSubWindow* window : area.subWindowList())
        if (window != except && window->isVisible())
            frames.append(window->geometry());
    return frames;
}

QList<QRect> StartValueBoxes(const QMdiArea& area, const TWindowRegistry& registry)
{
    QList<QRect> boxes;
    const auto add = [&](QWidget* field) {
        if (field && field->isVisible())
            boxes.append(QRect(field->mapTo(area.viewport(), QPoint()), field->size()));
    };
    if (registry.Form_scrembler)
        add(registry.Form_scrembler->JvSpinEdit_Start_Reg);
    if (registry.Form_descrembler)
        add(registry.Form_descrembler->JvSpinEdit_Start_Reg);
    return boxes;
}

void PlaceChildWindow(QMdiArea& area, QWidget& window, const TWindowRegistry& registry)
{
    QList<QRect> boxes;
    if (registry.Form_scrembler != &window && registry.Form_descrembler != &window)
        boxes = StartValueBoxes(area, registry);
    window.setGeometry(ChildPlace(
        area.viewport()->rect(), window.geometry(), SmallestSize(window), ChildFrames(area, &window), boxes));
}

void PlaceOverClientArea(QMdiArea& area, QWidget& window, const TWindowRegistry& registry)
{
    QWidget* viewport = area.viewport();
    const QPoint origin = viewport->mapToGlobal(QPoint());
    const QRect client(origin, viewport->size());
    QList<QRect> boxes;
    for (const QRect& box : StartValueBoxes(area, registry))
        boxes.append(box.translated(origin));
    QList<QRect> others;
    for (const QRect& frame : ChildFrames(area, nullptr))
        others.append(frame.translated(origin));
    // The desktop's frame around the window is kept as it is.
    const QRect frame = window.frameGeometry();
    const QSize border = frame.size() - window.size();
    const QRect place = ChildPlace(client, frame, SmallestSize(window) + border, others, boxes);
    window.resize(place.size() - border);
    window.move(place.topLeft());
}
