#include "app/main_window.h"
#include "common/error_report.h"
#include "lab/channel.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/wait.h"
#include "windows/descrembler.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A main window in a fresh working directory whose net.cfg sends to its
// own service on loopback.
class ChannelAction : public TMainWindowTest {
protected:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        // The configuration is written before the form is first asked for, so that the form finds
        // the loopback settings in place.
        WriteLoopbackNetCfg();
        form = &Form();
    }

    void TearDown() override
    {
        TMainWindowTest::TearDown();
        // Checked after the base teardown, so an error reported while that runs fails the test
        // too.
        EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('\n')).toStdString();
    }

    TForm_main* form = nullptr;
};

// The user finds the channel in the lab menu and on a tool bar, and can
// open it only while logged in; what opens is the window the item names.
TEST_F(ChannelAction, SitsInTheLabMenuAndTheToolBarAndFollowsTheLogin)
{
    ASSERT_NE(form->AChannel, nullptr);
    EXPECT_TRUE(form->LabMenu->actions().contains(form->AChannel));
    const QList<QToolBar*> bars = form->findChildren<QToolBar*>();
    EXPECT_TRUE(std::any_of(bars.begin(), bars.end(), [&](QToolBar* bar) {
        return bar->isVisibleTo(form) && bar->actions().contains(form->AChannel);
    }));

    EXPECT_FALSE(form->AChannel->isEnabled());
    form->AExecute(form->AChannel);
    EXPECT_EQ(form->Registry().Labs.Find<TForm_channel>(), nullptr);
    form->SetLoggedIn(true);
    EXPECT_TRUE(form->AChannel->isEnabled());
    form->AChannel->trigger();
    TForm_channel* channel = form->Registry().Labs.Find<TForm_channel>();
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->windowTitle(), form->AChannel->iconText());
    form->SetLoggedIn(false);
    EXPECT_FALSE(form->AChannel->isEnabled());
}

TEST_F(ChannelAction, OpensOneWindowWhoseClosingEndsItsFaults)
{
    form->SetLoggedIn(true);
    form->AChannel->trigger();
    QPointer<TForm_channel> channel = form->Registry().Labs.Find<TForm_channel>();
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->windowTitle(), QStringLiteral("Канал"));
    form->AChannel->trigger();
    EXPECT_EQ(form->Registry().Labs.Find<TForm_channel>(), channel.data());
    EXPECT_EQ(form->MdiArea->subWindowList().size(), 1);
    EXPECT_FALSE(channel->Button_reassembly->isEnabled());

    channel->Button_lose->click();
    channel->Button_repeat->click();
    TBitSendStage& stage = form->Link().BitStage();
    EXPECT_TRUE(stage.Faults().Active());
    EXPECT_NE(stage.Watcher(), nullptr);
    // Logging out leaves the window and its faults as they are.
    form->SetLoggedIn(false);
    EXPECT_TRUE(stage.Faults().Active());

    channel->close();
    EXPECT_FALSE(stage.Faults().Active());
    EXPECT_EQ(stage.Watcher(), nullptr);
    // Closed windows go at the next return to an event loop; a test has no
    // such loop of its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(channel.isNull());
    EXPECT_EQ(form->Registry().Labs.Find<TForm_channel>(), nullptr);
    form->SetLoggedIn(true);
    form->AChannel->trigger();
    ASSERT_NE(form->Registry().Labs.Find<TForm_channel>(), nullptr);
    EXPECT_EQ(form->Registry().Labs.Find<TForm_channel>()->Label_armed->text(),
        QStringLiteral("Ждут своего бита: 0"));
}

TEST_F(ChannelAction, NewByteAssemblyFollowsTheDescramblerWindow)
{
    form->SetLoggedIn(true);
    form->AChannel->trigger();
    TForm_channel* channel = form->Registry().Labs.Find<TForm_channel>();
    form->ADeScrembler->trigger();
    // The button may follow the descrambler window with a delay, so both changes are waited for.
    ASSERT_TRUE(WaitFor([&] { return channel->Button_reassembly->isEnabled(); }));
    form->Registry().Form_descrembler->close();
    ASSERT_TRUE(WaitFor([&] { return !channel->Button_reassembly->isEnabled(); }));
}

} // namespace
