#include "app/lesson_layout.h"

#include "app/child_place.h"
#include "app/window_kinds.h"
#include "lab/shrinking_content.h"
#include "windows/chat.h"
#include "windows/descrembler.h"
#include "windows/logOutputDeScrembler.h"
#include "windows/logOutputScrembler.h"
#include "windows/logchat.h"
#include "windows/loginputScrembler.h"
#include "windows/mycrypt.h"
#include "windows/scrembler.h"
#include "windows/workbench.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <algorithm>

namespace {

// How far each stacked window lies from the one before it.
constexpr int kCascade = 24;
// The least height a window that scrolls down is given.
constexpr int kLeastScrolledHeight = 200;
// How long the status bar says which windows were stacked.
constexpr int kNoticeMs = 15000;

int HeightAt(const TLessonWindow& window, int width)
{
    return std::max(window.Minimum.height(), window.HeightFor ? window.HeightFor(width) : 0);
}

// Packs windows (indices into all) into columns of room, in their order:
// a window goes below the one before it while the column's height holds
// it at its smallest, else it starts a column as wide as its widest
// window needs. False when the columns need more than room's width; else
// the spare width and each column's spare height are shared out evenly.
bool PackColumns(
    const QRect& room, const QList<TLessonWindow>& all, const QList<qsizetype>& windows, QList<QRect>& rects)
{
    if (windows.isEmpty())
        return true;
    if (room.isEmpty())
        return false;
    struct TColumn {
        int Width = 0;
        int Used = 0;
        QList<qsizetype> Windows;
    };
    QList<TColumn> columns;
    for (const qsizetype i : windows) {
        const int least = HeightAt(all[i], all[i].Minimum.width());
        if (least > room.height())
            return false;
        if (columns.isEmpty() || columns.last().Used + least > room.height())
            columns.append(TColumn());
        TColumn& column = columns.last();
        column.Width = std::max(column.Width, all[i].Minimum.width());
        column.Used += least;
        column.Windows.append(i);
    }
    int needed = 0;
    for (const TColumn& column : columns)
        needed += column.Width;
    if (needed > room.width())
        return false;
    const int spare = room.width() - needed;
    int left = room.left();
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const TColumn& column = columns[c];
        const int width
            = c + 1 == columns.size() ? room.right() + 1 - left : column.Width + int(spare / columns.size());
        int used = 0;
        for (const qsizetype i : column.Windows)
            used += HeightAt(all[i], width);
        const int extra = std::max(0, room.height() - used);
        int top = room.top();
        for (qsizetype k = 0; k < column.Windows.size(); ++k) {
            const qsizetype i = column.Windows[k];
            const int height = k + 1 == column.Windows.size()
                ? room.bottom() + 1 - top
                : HeightAt(all[i], width) + int(extra / column.Windows.size());
            rects[i] = QRect(left, top, width, height);
            top += height;
        }
        left += width;
    }
    return true;
}

// The same in rows: a window goes right of the one before it while the
// row's width holds it at its smallest, else it starts a row as tall as
// its tallest window needs.
bool PackRows(
    const QRect& room, const QList<TLessonWindow>& all, const QList<qsizetype>& windows, QList<QRect>& rects)
{
    if (windows.isEmpty())
        return true;
    if (room.isEmpty())
        return false;
    struct TRow {
        int Height = 0;
        int Used = 0;
        QList<qsizetype> Windows;
    };
    QList<TRow> rows;
    for (const qsizetype i : windows) {
        const int width = all[i].Minimum.width();
        if (width > room.width())
            return false;
        if (rows.isEmpty() || rows.last().Used + width > room.width())
            rows.append(TRow());
        TRow& row = rows.last();
        row.Height = std::max(row.Height, HeightAt(all[i], width));
        row.Used += width;
        row.Windows.append(i);
    }
    int needed = 0;
    for (const TRow& row : rows)
        needed += row.Height;
    if (needed > room.height())
        return false;
    const int spare = room.height() - needed;
    int top = room.top();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const TRow& row = rows[r];
        const int height
            = r + 1 == rows.size() ? room.bottom() + 1 - top : row.Height + int(spare / rows.size());
        const int extra = room.width() - row.Used;
        int left = room.left();
        for (qsizetype k = 0; k < row.Windows.size(); ++k) {
            const qsizetype i = row.Windows[k];
            const int width = k + 1 == row.Windows.size()
                ? room.right() + 1 - left
                : all[i].Minimum.width() + int(extra / row.Windows.size());
            rects[i] = QRect(left, top, width, height);
            left += width;
        }
        top += height;
    }
    return true;
}

// Columns where they hold the windows, else rows.
bool Pack(
    const QRect& room, const QList<TLessonWindow>& all, const QList<qsizetype>& windows, QList<QRect>& rects)
{
    return PackColumns(room, all, windows, rects) || PackRows(room, all, windows, rects);
}

TLessonPlan PlanOf(const QRect& client, const QList<TLessonWindow>& windows)
{
    TLessonPlan plan;
    plan.Rects.resize(windows.size());
    QList<qsizetype> flexible;
    int left = client.left();
    int fixedBottom = client.top();
    for (qsizetype i = 0; i < windows.size(); ++i) {
        if (!windows[i].Fixed) {
            flexible.append(i);
            continue;
        }
        const QSize size = windows[i].Size;
        if (left + size.width() > client.right() + 1 || size.height() > client.height()) {
            plan.Stacked.append(i);
            continue;
        }
        plan.Rects[i] = QRect(QPoint(left, client.top()), size);
        left += size.width();
        fixedBottom = std::max(fixedBottom, client.top() + size.height());
    }
    const QRect beside(QPoint(left, client.top()), client.bottomRight());
    const QRect below(QPoint(client.left(), fixedBottom), QPoint(left - 1, client.bottom()));
    // Each window beside the fixed ones where the packing there still holds,
    // else below them, else stacked.
    QList<qsizetype> besideList, belowList;
    for (const qsizetype i : flexible) {
        QList<QRect> trial = plan.Rects;
        if (Pack(beside, windows, besideList + QList<qsizetype> { i }, trial))
            besideList.append(i);
        else if (Pack(below, windows, belowList + QList<qsizetype> { i }, trial))
            belowList.append(i);
        else
            plan.Stacked.append(i);
    }
    Pack(beside, windows, besideList, plan.Rects);
    Pack(below, windows, belowList, plan.Rects);
    std::sort(plan.Stacked.begin(), plan.Stacked.end());
    QPoint corner = client.topLeft();
    for (const qsizetype i : plan.Stacked) {
        plan.Rects[i]
            = QRect(corner, windows[i].Size.boundedTo(client.size()).expandedTo(windows[i].Minimum));
        corner += QPoint(kCascade, kCascade);
    }
    return plan;
}

// The windows as they are when they may scroll down to half their height
// (no lower than kLeastScrolledHeight), their scroll bar beside them.
QList<TLessonWindow> Scrolling(const QList<TLessonWindow>& windows, int scrollBar)
{
    QList<TLessonWindow> relaxed = windows;
    const auto half = [](int height) { return std::min(height, std::max(kLeastScrolledHeight, height / 2)); };
    for (TLessonWindow& window : relaxed) {
        if (window.Fixed || !window.Scrolls)
            continue;
        window.Minimum = QSize(window.Minimum.width() + scrollBar, half(window.Minimum.height()));
        if (const std::function<int(int)> full = window.HeightFor)
            window.HeightFor = [full, half, scrollBar](int width) { return half(full(width - scrollBar)); };
    }
    return relaxed;
}

} // namespace

TLessonPlan LessonLayout(const QRect& client, const QList<TLessonWindow>& windows, int scrollBar)
{
    const TLessonPlan whole = PlanOf(client, windows);
    if (whole.Stacked.isEmpty())
        return whole;
    const TLessonPlan scrolled = PlanOf(client, Scrolling(windows, scrollBar));
    return scrolled.Stacked.size() < whole.Stacked.size() ? scrolled : whole;
}

namespace {

// The desktop's frame around a window of its own.
QMargins FrameMargins(const QWidget& window)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return { inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
        outer.bottom() - inner.bottom() };
}

// The floating logs: top-level windows over the client area.
QList<QDockWidget*> FloatingLogs(const TWindowRegistry& registry)
{
    QList<QDockWidget*> logs;
    for (QDockWidget* log : { static_cast<QDockWidget*>(registry.Form_LogimputScrembler.data()),
             static_cast<QDockWidget*>(registry.Form_LogOutPutScrembler.data()),
             static_cast<QDockWidget*>(registry.Form_LogOutPutDeScrembler.data()),
             static_cast<QDockWidget*>(registry.Form_log_chat.data()) })
        if (log && log->isFloating() && log->isVisible())
            logs.append(log);
    return logs;
}

} // namespace

void ArrangeForLesson(QMdiArea& area, const TWindowRegistry& registry)
{
    QList<QWidget*> windows;
    for (QWidget* window : { static_cast<QWidget*>(registry.Form_scrembler.data()),
             static_cast<QWidget*>(registry.Form_descrembler.data()),
             static_cast<QWidget*>(registry.Form_chat.data()),
             static_cast<QWidget*>(registry.Form_mycrypt.data()) })
        if (window)
            windows.append(window);
    // Every open lab window, in the order of the lab menu.
    for (const TWindowKind& kind : WindowKinds())
        if (kind.Place == TMenuPlace::Lab && kind.Window)
            if (auto* window = qobject_cast<QMdiSubWindow*>(kind.Window(registry)))
                windows.append(window);
    const QList<QDockWidget*> logs = FloatingLogs(registry);
    for (QDockWidget* log : logs)
        windows.append(log);

    // The client area of the maximised main window: where the desktop
    // maximises it later, as it will be.
    QWidget* main = area.window();
    QWidget* viewport = area.viewport();
    const QSize before = viewport->size();
    const QMargins desktop = FrameMargins(*main);
    const QSize around = main->size() - viewport->size();
    main->setWindowState(main->windowState() | Qt::WindowMaximized);
    QRect client = viewport->rect();
    QPoint origin = viewport->mapToGlobal(QPoint());
    if (QScreen* screen = main->screen(); screen && viewport->size() == before) {
        const QRect available = screen->availableGeometry();
        client.setSize(available.size()
            - QSize(desktop.left() + desktop.right(), desktop.top() + desktop.bottom()) - around);
        origin
            = available.topLeft() + QPoint(desktop.left(), desktop.top()) + viewport->mapTo(main, QPoint());
    }

    QList<TLessonWindow> described;
    for (QWidget* window : windows) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window))
            sub->showNormal();
        const TWindowNeeds needs = WindowNeeds(*window);
        const bool fixed = window->minimumSize() == window->maximumSize();
        const QSize border
            = window->isWindow() ? window->frameGeometry().size() - window->size() : QSize(0, 0);
        described.append({ needs.Preferred + border, needs.Smallest + border, fixed,
            [window, border](
                int width) { return WindowHeightFor(*window, width - border.width()) + border.height(); },
            needs.Scrolls });
    }
    const TLessonPlan plan = LessonLayout(
        client, described, area.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &area));
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QWidget* window = windows[i];
        const QRect rect = plan.Rects[i];
        if (!window->isWindow()) {
            window->setGeometry(rect);
            continue;
        }
        // A floating log: its desktop frame inside the cell.
        window->setGeometry(rect.translated(origin).marginsRemoved(FrameMargins(*window)));
    }
    QStringList stacked;
    for (const qsizetype i : plan.Stacked)
        stacked << windows[i]->windowTitle();
    if (auto* form = qobject_cast<QMainWindow*>(main)) {
        if (stacked.isEmpty())
            form->statusBar()->clearMessage();
        else
            form->statusBar()->showMessage(
                QCoreApplication::translate("LessonLayout", "Не хватило места, лежат поверх других: %1")
                    .arg(stacked.join(QStringLiteral(", "))),
                kNoticeMs);
    }
}
