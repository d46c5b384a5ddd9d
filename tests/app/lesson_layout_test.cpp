#include "app/auto_hide_strip.h"
#include "app/lesson_layout.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/wait.h"
#include "windows/logOutputScrembler.h"
#include "windows/scrembler.h"

#include <QMdiArea>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string Shown(const QRect& rect)
{
    return std::to_string(rect.x()) + ',' + std::to_string(rect.y()) + ' ' + std::to_string(rect.width())
        + 'x' + std::to_string(rect.height());
}

TLessonWindow Fixed(QSize size)
{
    return { size, size, true, {}, false };
}

// A lab whose labels wrap: narrower, it needs more height.
TLessonWindow Lab(QSize size, QSize minimum)
{
    return { size, minimum, false,
        [minimum](int width) { return minimum.height() + std::max(0, minimum.width() + 200 - width) / 2; },
        true };
}

TLessonWindow Box(QSize minimum)
{
    return { minimum, minimum, false, {}, true };
}

// The register windows stay at their size from the top left; the others go
// beside them, one below the other while a column holds them, else in more
// columns, else in rows; each at least its smallest, the spare room shared.
TEST(LessonLayout, FixedWindowsFirstThenColumnsOrRowsOfTheRest)
{
    const QList<TLessonWindow> labs = { Fixed({ 305, 610 }), Fixed({ 305, 552 }),
        Lab({ 700, 500 }, { 500, 400 }), Lab({ 1000, 600 }, { 650, 450 }) };
    const TLessonPlan column = LessonLayout(QRect(0, 0, 1900, 1200), labs);
    EXPECT_TRUE(column.Stacked.isEmpty());
    EXPECT_EQ(column.Rects[0], QRect(0, 0, 305, 610));
    EXPECT_EQ(column.Rects[1], QRect(305, 0, 305, 552));
    EXPECT_EQ(column.Rects[2], QRect(610, 0, 1290, 575)) << Shown(column.Rects[2]);
    EXPECT_EQ(column.Rects[3], QRect(610, 575, 1290, 625)) << Shown(column.Rects[3]);

    // Too tall for one column: two, each as wide as it needs and a share.
    const TLessonPlan columns = LessonLayout(QRect(0, 0, 1900, 1000), labs);
    EXPECT_TRUE(columns.Stacked.isEmpty());
    EXPECT_EQ(columns.Rects[2], QRect(610, 0, 570, 1000)) << Shown(columns.Rects[2]);
    EXPECT_EQ(columns.Rects[3], QRect(1180, 0, 720, 1000)) << Shown(columns.Rects[3]);

    // A narrow window above a wide one: columns would need the wide one's
    // width twice, rows do not.
    const QList<TLessonWindow> boxes
        = { Fixed({ 305, 610 }), Box({ 100, 150 }), Box({ 900, 400 }), Box({ 500, 500 }), Box({ 650, 450 }) };
    const TLessonPlan rows = LessonLayout(QRect(0, 0, 1600, 1000), boxes);
    EXPECT_TRUE(rows.Stacked.isEmpty());
    EXPECT_EQ(rows.Rects[1].top(), 0);
    EXPECT_EQ(rows.Rects[2].top(), 0);
    EXPECT_EQ(rows.Rects[3].top(), rows.Rects[4].top());
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(QRect(0, 0, 1600, 1000).contains(rows.Rects[i])) << Shown(rows.Rects[i]);
        EXPECT_GE(rows.Rects[i].width(), boxes[i].Minimum.width()) << i;
        EXPECT_GE(rows.Rects[i].height(), boxes[i].Minimum.height()) << i;
        for (qsizetype j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(rows.Rects[i].intersects(rows.Rects[j])) << i << ' ' << j;
    }
}

// Without room even for scrolling down, the windows left over lie over
// the others from the top left and are named; where scrolling down to half
// their height makes room, they scroll instead, their scroll bar beside.
TEST(LessonLayout, StacksWhatHasNoRoomAndScrollsBeforeStacking)
{
    const QList<TLessonWindow> windows = { Fixed({ 305, 610 }), Fixed({ 305, 552 }),
        Lab({ 700, 540 }, { 520, 540 }), Lab({ 1000, 600 }, { 690, 490 }) };
    const TLessonPlan scrolled = LessonLayout(QRect(0, 0, 1360, 700), windows, 15);
    EXPECT_TRUE(scrolled.Stacked.isEmpty());
    EXPECT_GE(scrolled.Rects[3].width(), 705);
    EXPECT_FALSE(scrolled.Rects[2].intersects(scrolled.Rects[3]));

    const TLessonPlan stacked = LessonLayout(QRect(0, 0, 1000, 680), windows, 15);
    EXPECT_EQ(stacked.Stacked, (QList<qsizetype> { 2, 3 }));
    EXPECT_EQ(stacked.Rects[2].topLeft(), QPoint(0, 0));
    EXPECT_EQ(stacked.Rects[3].topLeft(), QPoint(24, 24));
    EXPECT_EQ(stacked.Rects[0], QRect(0, 0, 305, 610));
}

class LessonLayoutWindow : public TMainWindowTest { };

// A log floated off the main window is arranged with the child windows:
// it lies over the client area beside them, covering none, and the main
// window is maximised for the lesson.
TEST_F(LessonLayoutWindow, AFloatingLogTakesAPlaceOfItsOwn)
{
    WriteLoopbackNetCfg();
    TForm_main& f = Form();
    f.SetLoggedIn(true);
    f.AScrembler->trigger();
    f.ALOS->trigger();
    TForm_LogOutPutScrembler* log = f.Registry().Form_LogOutPutScrembler;
    f.Strip().SlideOut(log, false);
    log->setFloating(true);
    log->show();
    ASSERT_TRUE(log->isFloating());

    ArrangeForLesson(*f.MdiArea, f.Registry());
    // Maximised, the main window lies at the top left of the screen's room.
    ASSERT_TRUE(WaitFor([&] {
        return f.isMaximized() && f.frameGeometry().topLeft() == f.screen()->availableGeometry().topLeft();
    }));
    QWidget* viewport = f.MdiArea->viewport();
    const QRect scrembler(
        viewport->mapToGlobal(f.Registry().Form_scrembler->pos()), f.Registry().Form_scrembler->size());
    EXPECT_FALSE(log->frameGeometry().intersects(scrembler))
        << Shown(log->frameGeometry()) << " covers " << Shown(scrembler);
    EXPECT_TRUE(f.statusBar()->currentMessage().isEmpty()) << f.statusBar()->currentMessage().toStdString();
}

} // namespace
