/*
 * Computes a lesson arrangement and applies it to the open subwindows. ArrangeForLesson collects
 * the windows, restores and measures them, and hands their sizes to LessonLayout, which is pure
 * geometry. The rects are matched to windows by index, so both functions must keep the registers
 * before the labs.
 */
#include "app/lesson_layout.h"

#include "app/child_place.h"
#include "app/window_kinds.h"
#include "windows/descrembler.h"
#include "windows/scrembler.h"
#include "windows/workbench.h"

#include <QMdiArea>
#include <QMdiSubWindow>

QList<QRect> LessonLayout(
    const QRect& client, const QList<TLessonWindow>& registers, const QList<TLessonWindow>& labs)
{
    QList<QRect> rects;
    int left = client.left();
    for (const TLessonWindow& window : registers) {
        rects.append(QRect(QPoint(left, client.top()), window.Size));
        left += window.Size.width();
    }
    if (labs.isEmpty())
        return rects;
    // QRect::right() is the last column inside, hence the 1: a client of 1000 from 0 with
    // registers taking 600 leaves 999 + 1 - 600 = 400. A result too small, even negative, is
    // raised to each lab's minimum below.
    const int width = client.right() + 1 - left;
    int top = client.top();
    for (qsizetype i = 0; i < labs.size(); ++i) {
        // The last lab takes what the division leaves over.
        const int bottom = client.top() + int(client.height() * (i + 1) / labs.size());
        // For a height of 100, three labs end at 33, 66 and 100. A lab that needs more than its
        // share takes it from the next: of two labs, a first with minimum 70 leaves 30, and
        // minimums that don't fit run past the client's bottom.
        const QSize size = QSize(width, bottom - top).expandedTo(labs[i].Minimum);
        rects.append(QRect(QPoint(left, top), size));
        top += size.height();
    }
    return rects;
}

void ArrangeForLesson(QMdiArea& area, const TWindowRegistry& registry)
{
    QList<QMdiSubWindow*> registers;
    for (QMdiSubWindow* window : { static_cast<QMdiSubWindow*>(registry.Form_scrembler.data()),
             static_cast<QMdiSubWindow*>(registry.Form_descrembler.data()) })
        if (window)
            registers.append(window);
    // Every open lab window, in the order of the lab menu.
    QList<QMdiSubWindow*> labs;
    for (const TWindowKind& kind : WindowKinds())
        if (kind.Place == TMenuPlace::Lab && kind.Window)
            if (auto* window = qobject_cast<QMdiSubWindow*>(kind.Window(registry)))
                labs.append(window);
    const auto described = [](const QList<QMdiSubWindow*>& windows) {
        QList<TLessonWindow> list;
        for (QMdiSubWindow* window : windows) {
            // Restored before measuring, or a maximized or minimized window would give that
            // state's size instead of its own.
            window->showNormal();
            list.append({ window->size(), SmallestSize(*window) });
        }
        return list;
    };
    const QList<QRect> rects = LessonLayout(area.viewport()->rect(), described(registers), described(labs));
    const QList<QMdiSubWindow*> windows = registers + labs;
    for (qsizetype i = 0; i < windows.size(); ++i)
        windows[i]->setGeometry(rects[i]);
}
