#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <functional>

class QMdiArea;
struct TWindowRegistry;

// One window of a lesson's layout: the size it asks for, the smallest it
// stays usable at (its controls all in view), whether its size is fixed,
// the height it needs at a width (absent: Minimum's height), and whether
// it may scroll down where it is given less.
struct TLessonWindow {
    QSize Size;
    QSize Minimum;
    bool Fixed = false;
    std::function<int(int)> HeightFor;
    bool Scrolls = false;
};

// Where each window goes, in the order given, and which of them found no
// room of their own and lie over the others (cascaded from the top left).
struct TLessonPlan {
    QList<QRect> Rects;
    QList<qsizetype> Stacked;
};

// "Расположить для урока" within client: the windows of fixed size side by
// side from the top left at their own size; the others, in their order,
// to the right of those where the room there still holds them all at
// least at their smallest usable size, else below them: in columns (one
// window below the other) or, where columns need more width than the room
// has, in rows; spare width and height shared out. Where that leaves
// windows without room, the others may scroll down to half their height
// (their scroll bar, scrollBar wide, beside them) if fewer are then left.
// No two rects overlap but the stacked ones'.
TLessonPlan LessonLayout(const QRect& client, const QList<TLessonWindow>& windows, int scrollBar = 0);

// Arranges every open window of the lesson so: the register windows, the
// chat and the my-cipher window, the labs and the floating logs, over the
// main window's client area, the main window maximised for it. Says in the
// status bar which windows it had to stack.
void ArrangeForLesson(QMdiArea& area, const TWindowRegistry& registry);
