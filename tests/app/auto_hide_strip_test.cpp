#include "app/auto_hide_strip.h"
#include "tests/support/wait.h"

#include <QApplication>
#include <QDockWidget>
#include <QFrame>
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

    QDockWidget* AddDock(const QString& caption, int height, bool focusProxy = true)
    {
        auto* dock = new QDockWidget(caption, m_window.get());
        dock->setAttribute(Qt::WA_DeleteOnClose);
        auto* box = new QPlainTextEdit;
        dock->setWidget(box);
        if (focusProxy)
            dock->setFocusProxy(box);
        m_strip->AutoHide(dock, height);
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
    EXPECT_EQ(m_strip->Tabs()->focusPolicy(), Qt::NoFocus);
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
    QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(50, 2));
    QMouseEvent move(QEvent::MouseMove, QPointF(50, -48), grip->mapToGlobal(QPointF(50, -48)), Qt::NoButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grip, &move);
    QTest::mouseRelease(grip, Qt::LeftButton, {}, QPoint(50, -48));
    EXPECT_EQ(m_strip->Panel()->height(), 246);
    m_strip->SlideBack();
    m_strip->SlideOut(dock, false);
    EXPECT_EQ(m_strip->Panel()->height(), 246);
}

} // namespace
