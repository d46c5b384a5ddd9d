#include "app/child_place.h"

#include "lab/shrinking_content.h"
#include "windows/descrembler.h"
#include "windows/scrembler.h"
#include "windows/start_reg_edit.h"
#include "windows/workbench.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>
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
    const QList<QRect>& keepClear, const std::function<int(int)>& heightFor)
{
    const auto covers = [&](const QRect& rect) {
        return std::any_of(
            keepClear.begin(), keepClear.end(), [&](const QRect& box) { return rect.intersects(box); });
    };
    if (client.contains(window) && !covers(window))
        return window;
    const QSize size = window.size();
    // Whole beside the boxes; else narrower where that still shows every
    // control; else shrunk, as little as may be, beside them.
    std::optional<std::tuple<qint64, int, int, int>> whole;
    std::optional<std::tuple<qint64, qint64, int, int>> narrowed;
    QRect shrunk;
    const QList<QRect> regions = FreeRegions(client, keepClear);
    for (const QRect& region : regions) {
        if (size.width() <= region.width() && size.height() <= region.height()) {
            const auto place = BestPlace(region, size, window.topLeft(), others);
            if (!whole || place < *whole)
                whole = place;
        } else if (heightFor && minimum.width() <= region.width()) {
            const int width = std::min(size.width(), region.width());
            const int height = heightFor(width);
            if (height > region.height())
                continue;
            const QSize fitted(width, std::min(region.height(), std::max(size.height(), height)));
            const auto place = BestPlace(region, fitted, window.topLeft(), others);
            const auto ranked = std::make_tuple(
                std::get<0>(place), -Area(QRect(QPoint(), fitted)), std::get<3>(place), std::get<2>(place));
            if (!narrowed || ranked < *narrowed) {
                narrowed = ranked;
                shrunk = QRect(QPoint(std::get<3>(place), std::get<2>(place)), fitted);
            }
        }
    }
    if (whole)
        return QRect(QPoint(std::get<3>(*whole), std::get<2>(*whole)), size);
    if (narrowed)
        return shrunk;
    for (const QRect& region : regions)
        if (minimum.width() <= region.width() && minimum.height() <= region.height()) {
            const QSize fitted = size.expandedTo(QSize(minimum.width(), 0)).boundedTo(region.size());
            if (Area(QRect(QPoint(), fitted)) > Area(shrunk))
                shrunk = QRect(region.topLeft(), fitted);
        }
    if (!shrunk.isEmpty())
        return shrunk;
    // No room beside the boxes: the top left of the client area, so that a
    // window taller than it shows its upper part and scrolls to the rest.
    const QSize fitted = size.boundedTo(client.size()).expandedTo(minimum);
    const auto place = BestPlace(client, fitted, window.topLeft(), others);
    return QRect(QPoint(std::get<3>(place), std::get<2>(place)), fitted);
}

QSize GrownClient(const QRect& client, const QRect& wanted, QSize room)
{
    const QRect joined = client | wanted;
    return QSize(joined.right() + 1 - client.left(), joined.bottom() + 1 - client.top())
        .boundedTo(client.size() + room);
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

namespace {

// Grows the main window around area by `by`, moved back onto the screen's
// available area where it would leave it.
void GrowMainWindow(QMdiArea& area, QSize by)
{
    QWidget* main = area.window();
    const QRect available = main->screen()->availableGeometry();
    const QRect frame = main->frameGeometry();
    main->resize(main->size() + by);
    const QPoint moved(std::max(available.left(),
                           std::min(frame.left(), available.right() + 1 - frame.width() - by.width())),
        std::max(
            available.top(), std::min(frame.top(), available.bottom() + 1 - frame.height() - by.height())));
    if (moved != frame.topLeft())
        main->move(moved);
}

// A window opened at its whole height that still scrolls: Qt's estimate
// of its wrapped labels fell short, and it takes the rest where there is
// room, the main window growing for it (twice at most: the scroll bar
// going away gives the labels more width).
void TakeScrolledHeight(QMdiArea& area, QWidget& window, QRect place, QRect client, const QList<QRect>& boxes)
{
    QWidget* main = area.window();
    for (int round = 0; round < 2; ++round) {
        const int more = ScrolledHeight(window);
        const QRect taller = place.adjusted(0, 0, 0, more);
        if (more <= 0 || std::any_of(boxes.begin(), boxes.end(), [&](const QRect& box) {
                return taller.intersects(box);
            }))
            return;
        if (!client.contains(taller)) {
            const int below = taller.bottom() - client.bottom();
            if (main->windowState() != Qt::WindowNoState || !main->screen()
                || main->frameGeometry().height() + below > main->screen()->availableGeometry().height())
                return;
            GrowMainWindow(area, QSize(0, below));
            client.setHeight(client.height() + below);
        }
        place = taller;
        window.setGeometry(place);
    }
}

} // namespace

void PlaceChildWindow(QMdiArea& area, QWidget& window, const TWindowRegistry& registry)
{
    QList<QRect> boxes;
    if (registry.Form_scrembler != &window && registry.Form_descrembler != &window)
        boxes = StartValueBoxes(area, registry);
    const TWindowNeeds needs = WindowNeeds(window);
    // A window sized already before it was shown keeps at least that size.
    const QRect usual(window.pos(), needs.Preferred.expandedTo(window.size()));
    // Shrunk below its height it scrolls down, and its scroll bar takes width.
    const int scrollBar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
    const QSize minimum = SmallestSize(window).expandedTo(QSize(needs.Smallest.width() + scrollBar, 0));
    const auto heightFor = [&window](int width) { return WindowHeightFor(window, width); };
    const QList<QRect> others = ChildFrames(area, &window);
    QRect client = area.viewport()->rect();
    QRect place = ChildPlace(client, usual, minimum, others, boxes, heightFor);
    const auto overlaps = [&](const QRect& rect) {
        return std::any_of(
            others.begin(), others.end(), [&](const QRect& other) { return rect.intersects(other); });
    };
    // Where the window would be cut or cover another, the main window
    // grows to hold it, as far as the screen lets it.
    QWidget* main = area.window();
    if ((place.size() != needs.Preferred || overlaps(place)) && main->windowState() == Qt::WindowNoState
        && main->screen()) {
        const QSize room = (main->screen()->availableGeometry().size() - main->frameGeometry().size())
                               .expandedTo(QSize(0, 0));
        const QRect roomy(client.topLeft(), client.size() + room);
        const QRect wider = ChildPlace(roomy, usual, minimum, others, boxes, heightFor);
        const QSize grown = GrownClient(client, wider, room);
        if (grown != client.size()) {
            GrowMainWindow(area, grown - client.size());
            client.setSize(grown);
            place = ChildPlace(client, usual, minimum, others, boxes, heightFor);
        }
    }
    window.setGeometry(place);
    if (place.height() >= needs.Preferred.height())
        TakeScrolledHeight(area, window, place, client, boxes);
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
