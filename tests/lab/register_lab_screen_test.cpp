#include "app/main_window.h"
#include "lab/combiner_window.h"
#include "lab/register_designer.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/wine_skip.h"

#include <QAction>
#include <QMdiArea>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// The register and combiner windows opened from the lab menu on this
// test's screen: inside the client area, never scrolled sideways (32
// cells included), and scrolled up and down only where the screen is too
// low for them.
class RegisterLabScreen : public TMainWindowTest {
protected:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        WriteLoopbackNetCfg();
        Form().SetLoggedIn(true);
    }

    void ExpectFits(QWidget* window, const char* name)
    {
        ASSERT_NE(window, nullptr) << name;
        QCoreApplication::processEvents();
        const QRect client = Form().MdiArea->viewport()->rect();
        EXPECT_TRUE(client.contains(window->geometry())) << name;
        auto* scroll = window->findChild<QScrollArea*>(QStringLiteral("ContentScroll"));
        ASSERT_NE(scroll, nullptr) << name;
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << name;
        if (Form().screen()->availableGeometry().height() >= 1000) {
            EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << name;
        }
    }

    void Open(const char* action) { Form().findChild<QAction*>(QString::fromLatin1(action))->trigger(); }
};

TEST_F(RegisterLabScreen, TheRegisterAndCombinerWindowsOpenWhole)
{
    SKIP_UNDER_WINE(kWineFonts);
    Open("ARegisterDesigner");
    auto* designer = Form().Registry().Labs.Find<TForm_register_designer>();
    ExpectFits(designer, "register");
    designer->findChild<QSpinBox*>(QStringLiteral("SpinEdit_cells"))->setValue(32);
    ExpectFits(designer, "register of 32 cells");
    designer->close();
    Open("ACombiner");
    ExpectFits(Form().Registry().Labs.Find<TForm_combiner>(), "combiner");
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(u'\n').toStdString();
}

} // namespace
