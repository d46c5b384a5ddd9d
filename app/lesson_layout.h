#pragma once

#include <QList>
#include <QRect>
#include <QSize>

class QMdiArea;
struct TWindowRegistry;

// One window of a lesson's layout: its present frame size and the smallest
// its layout allows (equal for the windows of fixed size).
struct TLessonWindow {
    QSize Size;
    QSize Minimum;
};

// "Расположить для урока": the register windows side by side from the
// left at their own size, the labs one above the other in the rest of
// client, each as wide as that rest and an equal share of its height; no
// two frames overlap. The rects come in the order of registers, then labs.
QList<QRect> LessonLayout(
    const QRect& client, const QList<TLessonWindow>& registers, const QList<TLessonWindow>& labs);

// Arranges the open scrambler, descrambler and lab windows of area so.
void ArrangeForLesson(QMdiArea& area, const TWindowRegistry& registry);
