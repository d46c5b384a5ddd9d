#include "app/auto_hide_strip.h"
#include "tests/support/wait.h"

#include <QApplication>
#include <QDockWidget>
#include <QFrame>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Short delays instead of 400 ms and 1000 ms; the tests wait on the
// outcome, never on time.
constexpr TAutoHideStrip::TDelays kTestDelays { 150, 60, 0 };

class AutoHideStripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window = std::make_unique<QMainWindow>();
        m_area = new QMdiArea;
        m_window->setCentralWidget(m_area);
        m_field = new QLineEdit(m_area);
        m_window->resize(900, 600);
        m_strip = new TAutoHideStrip(*m_window);
        m_strip->SetDelays(kTestDelays);
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        PointAt(m_area);
    }

    QDockWidget* AddDock(const QString& caption, int height, bool focusProxy = true, int width = 347)
    {
        auto* dock = new QDockWidget(caption, m_window.get());
        dock->setAttribute(Qt::WA_DeleteOnClose);
        auto* box = new QPlainTextEdit;
        dock->setWidget(box);
        if (focusProxy)
            dock->setFocusProxy(box);
        m_strip->AutoHide(dock, QSize(width, height));
        return dock;
    }

    // The pointer goes where a user's pointer would.
    void PointAt(QWidget* widget, QPoint pos = QPoint())
    {
        QTest::mouseMove(widget, pos.isNull() ? widget->rect().center() : pos);
    }

    void PointAtTab(int index) { PointAt(m_strip->Tabs(), m_strip->Tabs()->tabRect(index).center()); }

    QStringList TabTexts() const
    {
        QStringList texts;
        for (int i = 0; i < m_strip->Tabs()->count(); ++i)
            texts << m_strip->Tabs()->tabText(i);
        return texts;
    }

    QToolButton* PanelButton(const char* name) const
    {
        return m_strip->Panel()->findChild<QToolButton*>(QString::fromLatin1(name));
    }

    QWidget* PanelHeader() const { return PanelButton("PinButton")->parentWidget(); }

    // Drags the splitter on the panel's top edge up by dy pixels.
    void DragGrip(int dy)
    {
        QWidget* grip = m_strip->Panel()->childAt(m_strip->Panel()->width() / 2, 1);
        ASSERT_NE(grip, nullptr);
        QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(50, 2));
        const QPointF to(50, 2 - dy);
        QMouseEvent move(
            QEvent::MouseMove, to, grip->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grip, &move);
        QTest::mouseRelease(grip, Qt::LeftButton, {}, to.toPoint());
    }

    std::unique_ptr<QMainWindow> m_window;
    QMdiArea* m_area = nullptr;
    QLineEdit* m_field = nullptr;
    TAutoHideStrip* m_strip = nullptr;
};

TEST_F(AutoHideStripTest, TheStripAppearsWithItsFirstTabAndTabsKeepTheirOrder)
{
    EXPECT_FALSE(m_strip->Strip()->isVisible());
    QDockWidget* first = AddDock(QStringLiteral("Первый"), 196);
    EXPECT_TRUE(m_strip->Strip()->isVisible());
    EXPECT_EQ(m_strip->Strip()->height(), TAutoHideStrip::kStripHeight);
    EXPECT_EQ(m_window->toolBarArea(m_strip->Strip()), Qt::BottomToolBarArea);
    AddDock(QStringLiteral("Второй"), 196);
    AddDock(QStringLiteral("Третий"), 303);
    EXPECT_EQ(TabTexts(),
        (QStringList { QStringLiteral("Первый"), QStringLiteral("Второй"), QStringLiteral("Третий") }));
    // Sitting in the strip, a dock widget takes no room in the dock areas.
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(m_window->dockWidgetArea(first), Qt::NoDockWidgetArea);
    EXPECT_EQ(m_strip->SlidOut(), nullptr);
    // A click on a tab leaves the focus where it was; only Tab reaches them.
    EXPECT_EQ(m_strip->Tabs()->focusPolicy(), Qt::TabFocus);
}

TEST_F(AutoHideStripTest, PointingAtATabSlidesItsWindowOutToItsOwnHeight)
{
    AddDock(QStringLiteral("Первый"), 196);
    QDockWidget* second = AddDock(QStringLiteral("Второй"), 250);
    PointAtTab(1);
    EXPECT_EQ(m_strip->SlidOut(), nullptr) << "slid out before the pointer rested";
    ASSERT_TRUE(WaitFor([&] { return m_strip->SlidOut() == second; }));

    const QFrame* panel = m_strip->Panel();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(panel->height(), 250);
    EXPECT_EQ(panel->geometry().bottom() + 1, m_strip->Strip()->geometry().top());
    EXPECT_EQ(panel->width(), m_window->width());
    // Pointing gives no focus away.
    EXPECT_FALSE(second->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(AutoHideStripTest, ThePanelFollowsTheWindowsSize)
{
    QDockWidget* dock = AddDock(QStringLiteral("Первый"), 196);
    m_strip->SlideOut(dock, false);
    m_window->resize(700, 500);
    ASSERT_TRUE(WaitFor([&] { return m_strip->Panel()->width() == 700; }));
    EXPECT_EQ(m_strip->Panel()->geometry().bottom() + 1, m_strip->Strip()->geometry().top());
}

TEST_F(AutoHideStripTest, LeavingThePanelAndTheStripSlidesItBack)
{
    QDockWidget* dock = AddDock(QStringLiteral("Первый"), 196);
    PointAtTab(0);
    ASSERT_TRUE(WaitFor([&] { return m_strip->SlidOut() == dock; }));
    PointAt(m_strip->Panel());
    PointAt(m_area, QPoint(20, 20));
    ASSERT_TRUE(WaitFor([&] { return m_strip->SlidOut() == nullptr; }));
    EXPECT_FALSE(m_strip->Panel()->isVisible());
    EXPECT_FALSE(dock->isVisible());
    EXPECT_EQ(m_strip->Docks().size(), 1);
}

TEST_F(AutoHideStripTest, APointerStillOverThePanelOrTheStripKeepsItOut)
{
    QDockWidget* dock = AddDock(QStringLiteral("Первый"), 196);
    m_strip->SlideOut(dock, false);
    for (QWidget* over :
        { static_cast<QWidget*>(m_strip->Panel()), static_cast<QWidget*>(m_strip->Strip()) }) {
        QCursor::setPos(over->mapToGlobal(over->rect().center()));
        m_strip->CheckPointerAway();
        EXPECT_EQ(m_strip->SlidOut(), dock) << over->objectName().toStdString();
    }
    QCursor::setPos(m_area->mapToGlobal(QPoint(20, 20)));
    m_strip->CheckPointerAway();
    EXPECT_EQ(m_strip->SlidOut(), nullptr);
}

TEST_F(AutoHideStripTest, ClickingATabSlidesOutWithTheFocusAndLosingTheFocusSlidesBack)
{
    QDockWidget* dock = AddDock(QStringLiteral("Первый"), 196);
    // The pointer stays on the strip, so only the focus can send it back.
    PointAtTab(0);
    QTest::mouseClick(m_strip->Tabs(), Qt::LeftButton, {}, m_strip->Tabs()->tabRect(0).center());
    ASSERT_EQ(m_strip->SlidOut(), dock);
    ASSERT_TRUE(WaitFor([&] { return dock->isAncestorOf(QApplication::focusWidget()); }));
    m_field->setFocus();
    ASSERT_TRUE(WaitFor([&] { return m_strip->SlidOut() == nullptr; }));
}

TEST_F(AutoHideStripTest, ClickingATabGivesTheFocusToTheTextBoxWithOrWithoutAFocusProxy)
{
    QDockWidget* docks[]
        = { AddDock(QStringLiteral("Первый"), 196, true), AddDock(QStringLiteral("Второй"), 196, false) };
    PointAtTab(0);
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(m_strip->Tabs(), Qt::LeftButton, {}, m_strip->Tabs()->tabRect(i).center());
        ASSERT_EQ(m_strip->SlidOut(), docks[i]);
        EXPECT_TRUE(WaitFor([&] { return QApplication::focusWidget() == docks[i]->widget(); })) << i;
    }
}

TEST_F(AutoHideStripTest, ANewTabSlidesTheOpenWindowBack)
{
    QDockWidget* first = AddDock(QStringLiteral("Первый"), 196);
    m_strip->SlideOut(first, false);
    AddDock(QStringLiteral("Второй"), 196);
    EXPECT_EQ(m_strip->SlidOut(), nullptr);
    EXPECT_FALSE(first->isVisible());
}

TEST_F(AutoHideStripTest, PinningDocksItInTheBottomAreaForGood)
{
    QDockWidget* first = AddDock(QStringLiteral("Первый"), 196);
    QDockWidget* second = AddDock(QStringLiteral("Второй"), 196);
    m_strip->SlideOut(first, false);
    QTest::mouseClick(PanelButton("PinButton"), Qt::LeftButton);
    EXPECT_EQ(m_window->dockWidgetArea(first), Qt::BottomDockWidgetArea);
    EXPECT_EQ(first->parentWidget(), m_window.get());
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isFloating());
    EXPECT_EQ(first->titleBarWidget(), nullptr);
    EXPECT_EQ(m_strip->SlidOut(), nullptr);
    EXPECT_EQ(TabTexts(), QStringList { QStringLiteral("Второй") });
    EXPECT_EQ(m_strip->Docks(), QList<QDockWidget*> { second });

    m_strip->Pin(second);
    EXPECT_FALSE(m_strip->Strip()->isVisible());
}

TEST_F(AutoHideStripTest, DraggingTheHeaderOutFloatsTheWindow)
{
    QDockWidget* dock = AddDock(QStringLiteral("Первый"), 196);
    m_strip->SlideOut(dock, false);
    QWidget* header = PanelButton("PinButton")->parentWidget();
    const QPoint start(10, header->height() / 2);
    QTest::mousePress(header, Qt::LeftButton, {}, start);
    QTest::mouseMove(header, start + QPoint(0, -40));
    QTest::mouseRelease(header, Qt::LeftButton, {}, start + QPoint(0, -40));
    EXPECT_TRUE(dock->isFloating());
    EXPECT_TRUE(dock->isVisible());
    EXPECT_TRUE(m_strip->Docks().isEmpty());
}

TEST_F(AutoHideStripTest, ClosingAWindowDestroysItAndTakesItsTab)
{
    QPointer<QDockWidget> first = AddDock(QStringLiteral("Первый"), 196);
    QPointer<QDockWidget> second = AddDock(QStringLiteral("Второй"), 196);
    m_strip->SlideOut(first, false);
    QTest::mouseClick(PanelButton("CloseButton"), Qt::LeftButton);
    EXPECT_FALSE(m_strip->Panel()->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(first.isNull());
    EXPECT_EQ(TabTexts(), QStringList { QStringLiteral("Второй") });

    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(second.isNull());
    EXPECT_TRUE(TabTexts().isEmpty());
    EXPECT_FALSE(m_strip->Strip()->isVisible());
}

TEST_F(AutoHideStripTest, DraggingTheSplitterChangesTheHeightItSlidesOutTo)
{
    QDockWidget* dock = AddDock(QStringLiteral("Первый"), 196);
    m_strip->SlideOut(dock, false);
    QWidget* grip = m_strip->Panel()->childAt(m_strip->Panel()->width() / 2, 1);
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip->cursor().shape(), Qt::SizeVerCursor);
    DragGrip(50);
    EXPECT_EQ(m_strip->Panel()->height(), 246);
    m_strip->SlideBack();
    m_strip->SlideOut(dock, false);
    EXPECT_EQ(m_strip->Panel()->height(), 246);
}

// Floated from the panel, a window takes the width it had before it was
// docked and the height it last slid out to, not the main window's width.
TEST_F(AutoHideStripTest, AFloatedWindowKeepsItsOwnSize)
{
    for (const bool byButton : { true, false }) {
        QDockWidget* dock = AddDock(QStringLiteral("Первый"), 196, true, 347);
        m_strip->SlideOut(dock, false);
        DragGrip(30);
        if (byButton) {
            QTest::mouseClick(PanelButton("FloatButton"), Qt::LeftButton);
        } else {
            QWidget* header = PanelHeader();
            const QPoint start(10, header->height() / 2);
            QTest::mousePress(header, Qt::LeftButton, {}, start);
            QTest::mouseMove(header, start + QPoint(0, -40));
            QTest::mouseRelease(header, Qt::LeftButton, {}, start + QPoint(0, -40));
        }
        ASSERT_TRUE(dock->isFloating());
        EXPECT_EQ(dock->size(), QSize(347, 226)) << (byButton ? "button" : "dragged");
        dock->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// How a tab slides its window out, or how the window goes back.
enum class TMove { Point, Click, PointAway, FocusAway, NewTab };

struct TStep {
    TMove Move;
    int Tab = 0;
};

struct TSlideSequence {
    const char* Name;
    std::vector<TStep> Steps;
};

void PrintTo(const TSlideSequence& sequence, std::ostream* os)
{
    *os << sequence.Name;
}

// However often windows slid out and back, and whichever way, a tab slides
// out its own window alone: the others are out of the panel, and its
// window fills the panel below the header.
class SlideSequenceTest : public AutoHideStripTest,
                          public ::testing::WithParamInterface<std::tuple<TSlideSequence, bool>> {
protected:
    void Slide(const TStep& step)
    {
        QTabBar* tabs = m_strip->Tabs();
        switch (step.Move) {
        case TMove::Point:
            PointAtTab(step.Tab);
            ASSERT_TRUE(WaitFor([&] { return m_strip->SlidOut() == m_strip->Docks()[step.Tab]; }));
            break;
        case TMove::Click:
            PointAtTab(step.Tab);
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(step.Tab).center());
            ASSERT_EQ(m_strip->SlidOut(), m_strip->Docks()[step.Tab]);
            ASSERT_TRUE(
                WaitFor([&] { return m_strip->SlidOut()->isAncestorOf(QApplication::focusWidget()); }));
            break;
        case TMove::PointAway:
            PointAt(m_area, QPoint(20, 20));
            ASSERT_TRUE(WaitFor([&] { return !m_strip->SlidOut() && !m_strip->Panel()->isVisible(); }));
            return;
        case TMove::FocusAway:
            m_field->setFocus();
            ASSERT_TRUE(WaitFor([&] { return !m_strip->SlidOut() && !m_strip->Panel()->isVisible(); }));
            return;
        case TMove::NewTab:
            AddDock(QStringLiteral("Новый"), 120);
            ASSERT_TRUE(WaitFor([&] { return !m_strip->SlidOut() && !m_strip->Panel()->isVisible(); }));
            return;
        }
        ExpectAlone(m_strip->Docks()[step.Tab]);
    }

    void ExpectAlone(QDockWidget* dock)
    {
        for (QDockWidget* other : m_strip->Docks())
            EXPECT_EQ(other->isVisible(), other == dock) << other->windowTitle().toStdString();
        const QWidget* panel = m_strip->Panel();
        const QWidget* header = PanelHeader();
        const auto fills = [&] {
            return dock->geometry().top() == header->geometry().bottom() + 1
                && dock->geometry().bottom() == panel->layout()->contentsRect().bottom();
        };
        EXPECT_TRUE(WaitFor(fills, 2000))
            << dock->windowTitle().toStdString() << " at " << dock->geometry().top() << ".."
            << dock->geometry().bottom() << " below a header ending at " << header->geometry().bottom()
            << " in a panel " << panel->height() << " high";
        EXPECT_EQ(m_strip->Tabs()->currentIndex(), m_strip->Docks().indexOf(dock));
    }
};

TEST_P(SlideSequenceTest, ATabSlidesOutItsOwnWindowAlone)
{
    const auto& [sequence, animated] = GetParam();
    m_strip->SetDelays({ kTestDelays.HoverMs, kTestDelays.AwayMs, animated ? 30 : 0 });
    for (const char* caption : { "Первый", "Второй", "Третий", "Четвёртый" })
        AddDock(QString::fromUtf8(caption), 150);
    for (const TStep& step : sequence.Steps) {
        Slide(step);
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, SlideSequenceTest,
    ::testing::Combine(
        ::testing::Values(TSlideSequence { "PointOutBackPointAnother",
                              { { TMove::Point, 0 }, { TMove::PointAway }, { TMove::Point, 1 } } },
            TSlideSequence { "ClickOutFocusBackClickAnother",
                { { TMove::Click, 0 }, { TMove::FocusAway }, { TMove::Click, 1 } } },
            TSlideSequence { "PointOutBackClickAnother",
                { { TMove::Point, 1 }, { TMove::PointAway }, { TMove::Click, 0 } } },
            TSlideSequence { "FromTabToTabWithoutGoingBack",
                { { TMove::Point, 0 }, { TMove::Point, 2 }, { TMove::Click, 1 }, { TMove::Click, 3 } } },
            TSlideSequence { "AfterAnotherTabOpened",
                { { TMove::Click, 0 }, { TMove::NewTab }, { TMove::Point, 4 }, { TMove::PointAway },
                    { TMove::Click, 1 } } },
            TSlideSequence { "EveryTabInTurn",
                { { TMove::Click, 0 }, { TMove::PointAway }, { TMove::Click, 1 }, { TMove::FocusAway },
                    { TMove::Point, 2 }, { TMove::PointAway }, { TMove::Point, 3 }, { TMove::PointAway },
                    { TMove::Point, 0 } } }),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<SlideSequenceTest::ParamType>& row) {
        return std::string(std::get<0>(row.param).Name) + (std::get<1>(row.param) ? "Animated" : "");
    });

} // namespace
