#include "app/app_icon.h"
#include "app/auto_hide_strip.h"
#include "app/main_window.h"
#include "app/start_size.h"
#include "common/error_report.h"
#include "lab/cryptanalysis.h"
#include "net/datagram_format.h"
#include "net/net.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/udp_port.h"
#include "tests/support/wait.h"
#include "users/login.h"
#include "windows/chat.h"
#include "windows/descrembler.h"
#include "windows/logOutputDeScrembler.h"
#include "windows/logOutputScrembler.h"
#include "windows/logchat.h"
#include "windows/loginputScrembler.h"
#include "windows/memo.h"
#include "windows/mycrypt.h"
#include "windows/scrembler.h"
#include "windows/start_reg_edit.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUdpSocket>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Windows closed with WA_DeleteOnClose go at the next return to an event
// loop; a test has no such loop of its own.
void DeleteClosedWindows()
{
    // The null receiver covers every object, while the event type leaves all other posted events
    // in the queue.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class MainWindowTest : public TMainWindowTest {
public:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        // The one user there is. The name is matched whatever its case, the password exactly: DEMO
        // with pw gets in, demo with PW does not.
        WriteFile("login.psw", "demo=pw\r\n");
    }

    void Prepare(TForm_main& form) override { form.Strip().SetDelays({ 30, 60000, 0 }); }

    void LogIn(const QString& name, const QString& password)
    {
        // Set before the trigger below, which does not return until the modal dialog has closed.
        // The strings are captured by copy because the handler runs later, from the dialog's own
        // event loop.
        WhenModal<TForm_login>([name, password](TForm_login& dialog) {
            dialog.Edit_login->setText(name);
            dialog.Edit_password->setText(password);
            QTest::mouseClick(dialog.Button2, Qt::LeftButton);
        });
        Form().ALogin->trigger();
    }

    // Every item of the menus and the tool bar, whatever put it there.
    QSet<QAction*> OfferedActions()
    {
        // A set, because one action can sit both in a menu and on the tool bar, as AScrembler
        // does, and needs checking once.
        QSet<QAction*> offered;
        // A std::function, since a lambda held in an auto variable could not call itself. An item
        // that opens a submenu is not collected; its contents are, at any depth.
        std::function<void(const QList<QAction*>&)> add = [&](const QList<QAction*>& actions) {
            for (QAction* action : actions) {
                if (action->menu())
                    add(action->menu()->actions());
                else if (!action->isSeparator())
                    offered << action;
            }
        };
        add(Form().menuBar()->actions());
        add(Form().findChild<QToolBar*>(QStringLiteral("WindowsToolBar"))->actions());
        return offered;
    }

    // Every action the window offers, whatever added it: "Вход" is open only
    // while logged out, "О программе" always, every other only while
    // logged in.
    bool EnabledWhen(QAction* action, bool loggedIn)
    {
        if (action == Form().ALogin)
            return !loggedIn;
        return action == Form().AAbout || loggedIn;
    }
};

TEST_F(MainWindowTest, ActionsFollowTheLoginAtOnce)
{
    // Each reach starts from a new, logged-out window and takes it to the state under test.
    struct Row {
        const char* state;
        std::function<void(MainWindowTest&)> reach;
        bool loggedIn;
    };
    const Row rows[] = {
        { "right after start", [](MainWindowTest&) {}, false },
        { "after a successful login",
            [](MainWindowTest& t) { t.LogIn(QStringLiteral("DEMO"), QStringLiteral("pw")); }, true },
        { "after a refused login",
            [](MainWindowTest& t) { t.LogIn(QStringLiteral("demo"), QStringLiteral("PW")); }, false },
        { "after a refused and then a successful login",
            [](MainWindowTest& t) {
                // The refusal has to leave the login action enabled, or the second attempt would
                // open no dialog.
                t.LogIn(QStringLiteral("nobody"), QStringLiteral("pw"));
                t.LogIn(QStringLiteral("demo"), QStringLiteral("pw"));
            },
            true },
        { "after \"Выход\"",
            [](MainWindowTest& t) {
                t.LogIn(QStringLiteral("demo"), QStringLiteral("pw"));
                t.Form().ALogout->trigger();
            },
            false },
    };
    WriteNetCfg(FreeUdpPort());
    for (const Row& row : rows) {
        // The next call of Form() builds a new window, so no login carries over from one row to
        // the next.
        m_form.reset();
        row.reach(*this);
        EXPECT_EQ(Form().IsLoggedIn(), row.loggedIn) << row.state;
        for (QAction* action : OfferedActions()) {
            EXPECT_EQ(action->isEnabled(), EnabledWhen(action, row.loggedIn))
                << row.state << ": " << action->text().toStdString();
        }
    }
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainWindowTest, ADisabledActionDoesNothing)
{
    WriteNetCfg(FreeUdpPort());
    for (QAction* action : Form().Actions())
        if (action != Form().AAbout)
            Form().AExecute(action == Form().ALogin ? Form().ALogout : action);
    EXPECT_TRUE(Form().MdiArea->subWindowList().isEmpty());
    EXPECT_TRUE(Form().Strip().Docks().isEmpty());
    EXPECT_FALSE(Form().IsLoggedIn());
}

TEST_F(MainWindowTest, WindowMenuAndToolBar)
{
    WriteNetCfg(FreeUdpPort());
    TForm_main& f = Form();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Метод потоковой шифрации"));
    EXPECT_EQ(f.size(), QSize(1081, 653));
    EXPECT_EQ(f.MdiArea->background().color(), QColor(255, 251, 240));

    // The captions as shown, without the mnemonic marks.
    const QList<QAction*> menus = f.menuBar()->actions();
    ASSERT_EQ(menus.size(), 4);
    EXPECT_EQ(menus[0]->iconText(), QStringLiteral("Файл"));
    EXPECT_EQ(menus[0]->menu()->actions(), (QList<QAction*> { f.ALogin, f.ALogout }));
    EXPECT_EQ(menus[1]->iconText(), QStringLiteral("Шифрация"));
    const QList<QAction*> crypt = menus[1]->menu()->actions();
    ASSERT_EQ(crypt.size(), 5);
    EXPECT_EQ(crypt.mid(0, 3), (QList<QAction*> { f.AScrembler, f.ADeScrembler, f.AChat }));
    EXPECT_TRUE(crypt[3]->isSeparator());
    ASSERT_NE(crypt[4]->menu(), nullptr);
    EXPECT_EQ(crypt[4]->iconText(), QStringLiteral("Лог"));
    EXPECT_EQ(crypt[4]->menu()->actions(), (QList<QAction*> { f.ALIS, f.ALOS, f.ALOD, f.ALC }));
    EXPECT_EQ(menus[2]->iconText(), QStringLiteral("Сервис"));
    EXPECT_EQ(menus[2]->menu()->actions(), (QList<QAction*> { f.ARegUsers, f.ANet }));
    EXPECT_EQ(menus[3]->iconText(), QStringLiteral("Лаборатория"));
    EXPECT_EQ(menus[3]->menu(), f.LabMenu);
    EXPECT_TRUE(f.LabMenu->actions().contains(f.ACryptanalysis));
    EXPECT_EQ(f.ACryptanalysis->iconText(), QStringLiteral("Криптоанализ"));

    const std::pair<QAction*, const char16_t*> captions[] = { { f.ALogin, u"Вход" }, { f.ALogout, u"Выход" },
        { f.AScrembler, u"Скремблер" }, { f.ADeScrembler, u"Дескремблер" }, { f.AChat, u"Гибрид" },
        { f.ALIS, u"Лог скремблер-вход" }, { f.ALOS, u"Лог скремблер-выход" },
        { f.ALOD, u"Лог дескремблера-выход" }, { f.ALC, u"Лог-Гибрида" },
        { f.ARegUsers, u"Регистрация пользователей" }, { f.ANet, u"Сеть" }, { f.AMyCrypt, u"Мой шифр" } };
    for (const auto& [action, caption] : captions)
        EXPECT_EQ(action->iconText(), QString::fromUtf16(caption));

    // "Мой шифр" has no menu item; the tool bar offers it and its tool tip
    // tells its key.
    EXPECT_EQ(f.AMyCrypt->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+M")));
    EXPECT_TRUE(f.AMyCrypt->toolTip().contains(QStringLiteral("Ctrl+Shift+M"))) << f.AMyCrypt->toolTip().toStdString();
    auto* bar = f.findChild<QToolBar*>(QStringLiteral("WindowsToolBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(f.toolBarArea(bar), Qt::TopToolBarArea);
    EXPECT_EQ(bar->actions(),
        (QList<QAction*> { f.AScrembler, f.ADeScrembler, f.AChat, f.AMyCrypt, f.AChannel, f.ACryptanalysis,
            f.ARecordLesson, f.AReplayLesson }));
}

TEST_F(MainWindowTest, AnActionOpensOneWindowOfItsKindAndANewOneAfterClosing)
{
    WriteNetCfg(FreeUdpPort());
    TForm_main& f = Form();
    TWindowRegistry& r = f.Registry();
    f.SetLoggedIn(true);
    struct Kind {
        QAction* action;
        std::function<QWidget*()> slot;
    };
    const Kind kinds[] = {
        { f.AScrembler, [&] { return r.Form_scrembler.data(); } },
        { f.ADeScrembler, [&] { return r.Form_descrembler.data(); } },
        { f.AChat, [&] { return r.Form_chat.data(); } },
        { f.AMyCrypt, [&] { return r.Form_mycrypt.data(); } },
        { f.ACryptanalysis, [&] { return r.Labs.Find<TForm_cryptanalysis>(); } },
        { f.ALIS, [&] { return r.Form_LogimputScrembler.data(); } },
        { f.ALOS, [&] { return r.Form_LogOutPutScrembler.data(); } },
        { f.ALOD, [&] { return r.Form_LogOutPutDeScrembler.data(); } },
        { f.ALC, [&] { return r.Form_log_chat.data(); } },
    };
    for (const Kind& kind : kinds) {
        const std::string name = kind.action->text().toStdString();
        kind.action->trigger();
        QPointer<QWidget> first = kind.slot();
        ASSERT_NE(first, nullptr) << name;
        kind.action->trigger();
        EXPECT_EQ(kind.slot(), first.data()) << name;

        first->close();
        DeleteClosedWindows();
        ASSERT_TRUE(first.isNull()) << name;
        EXPECT_EQ(kind.slot(), nullptr) << name;
        kind.action->trigger();
        EXPECT_NE(kind.slot(), nullptr) << name;
    }
    EXPECT_EQ(f.MdiArea->subWindowList().size(), 5);
    EXPECT_EQ(f.Strip().Docks().size(), 4);
}

TEST_F(MainWindowTest, LogsOpenAsTabsInOrderAndAReopenedLogIsEmpty)
{
    WriteNetCfg(FreeUdpPort());
    TForm_main& f = Form();
    f.SetLoggedIn(true);
    // Not the order of the menu, which is ALIS, ALOS, ALOD, ALC, so the tabs below can only match
    // if they follow the order of opening.
    for (QAction* action : { f.ALOS, f.ALC, f.ALIS, f.ALOD })
        action->trigger();
    QTabBar* tabs = f.Strip().Tabs();
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Выход потока данных(шифрованного) из скремблера"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Лог гибрид"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Ввод потока данных в скремблер"));
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("Выход потока данных(дешефрованного) из дескремблера"));

    TWindowRegistry& r = f.Registry();
    // Puts something into the log first; otherwise an empty memo after reopening would prove
    // nothing.
    r.Form_LogimputScrembler->LogByte(0x41);
    QPointer<TForm_LogimputScrembler> old = r.Form_LogimputScrembler;
    old->close();
    DeleteClosedWindows();
    ASSERT_TRUE(old.isNull());
    EXPECT_EQ(tabs->count(), 3);
    f.ALIS->trigger();
    ASSERT_NE(r.Form_LogimputScrembler, nullptr);
    EXPECT_TRUE(MemoText(r.Form_LogimputScrembler->Memo1).isEmpty());
    // The reopened log goes to the end. It was at index 2, its closing moved the tab at 3 down to
    // 2, and the new tab takes 3.
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("Ввод потока данных в скремблер"));
}

TEST_F(MainWindowTest, ALogSlidesOutOfTheStripOverTheClientArea)
{
    WriteNetCfg(FreeUdpPort());
    TForm_main& f = Form();
    f.SetLoggedIn(true);
    f.ALC->trigger();
    TForm_log_chat* log = f.Registry().Form_log_chat;
    // Keyboard focus exists only within the active window, so without this the wait for the memo's
    // focus below could not end well.
    QApplication::setActiveWindow(&f);
    QTabBar* tabs = f.Strip().Tabs();
    // Tabs are not widgets of their own, so the click goes to the tab bar at the middle of the
    // tab's rectangle.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    EXPECT_EQ(f.Strip().SlidOut(), log);
    EXPECT_TRUE(log->isVisible());
    EXPECT_EQ(f.Strip().Panel()->height(), 303);
    EXPECT_TRUE(f.rect().contains(f.Strip().Panel()->geometry()));
    // Awaited rather than checked at once, since the focus may arrive after the panel has slid
    // out.
    EXPECT_TRUE(WaitFor([&] { return QApplication::focusWidget() == log->Memo1; }));
}

// Every window shows the program's own icon: the main window, the child
// windows in its client area, the logs and the dialogs.
TEST_F(MainWindowTest, EveryWindowShowsTheProgramsIcon)
{
    WriteNetCfg(FreeUdpPort());
    TForm_main& f = Form();
    // Rendered at the same size as the icons compared below, because images of different sizes are
    // never equal.
    const QImage own = StreamlabIcon().pixmap(32).toImage();
    ASSERT_FALSE(own.isNull());
    // Not a blank square: the icon's own colours are there.
    EXPECT_GT(QSet<QRgb>(reinterpret_cast<const QRgb*>(own.constBits()),
                  reinterpret_cast<const QRgb*>(own.constBits()) + own.width() * own.height())
                  .size(),
        3);
    f.SetLoggedIn(true);
    for (QAction* action : { f.AScrembler, f.AChat, f.ALIS })
        action->trigger();
    TForm_net dialog;
    // The dialog is never shown, which windowIcon() does not need. For a window without an icon of
    // its own it returns the application's icon.
    const QList<QWidget*> windows { &f, f.Registry().Form_scrembler, f.Registry().Form_chat,
        f.Registry().Form_LogimputScrembler, &dialog };
    for (QWidget* window : windows)
        EXPECT_EQ(window->windowIcon().pixmap(32).toImage(), own) << window->metaObject()->className();
}

// Assistive technology reads every log window and every tab of the strip
// by the log's caption, docked in the strip or slid out of it.
TEST_F(MainWindowTest, LogsAndTheirTabsAreReadByTheirCaptions)
{
    WriteNetCfg(FreeUdpPort());
    TForm_main& f = Form();
    f.SetLoggedIn(true);
    for (QAction* action : { f.ALIS, f.ALOS, f.ALOD, f.ALC })
        action->trigger();
    TWindowRegistry& r = f.Registry();
    // The triggers above, these logs and the captions are in one order, because a single index
    // pairs tab, log and caption.
    const QList<QWidget*> logs { r.Form_LogimputScrembler, r.Form_LogOutPutScrembler,
        r.Form_LogOutPutDeScrembler, r.Form_log_chat };
    const QStringList captions { QStringLiteral("Ввод потока данных в скремблер"),
        QStringLiteral("Выход потока данных(шифрованного) из скремблера"),
        QStringLiteral("Выход потока данных(дешефрованного) из дескремблера"), QStringLiteral("Лог гибрид") };
    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(f.Strip().Tabs());
    ASSERT_NE(tabs, nullptr);
    // The tab bar's scroll buttons come after its tabs.
    ASSERT_GE(tabs->childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tabs->child(i)->role(), QAccessible::PageTab) << i;
        EXPECT_EQ(tabs->child(i)->text(QAccessible::Name), captions[i]) << i;
        EXPECT_EQ(QAccessible::queryAccessibleInterface(logs[i])->text(QAccessible::Name), captions[i]) << i;
        // The list holds plain widget pointers, so this cast is valid as long as every entry
        // really is a dock widget.
        f.Strip().SlideOut(static_cast<QDockWidget*>(logs[i]), false);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(logs[i])->text(QAccessible::Name), captions[i]) << i;
    }
}

// Floated from the strip, a log takes its own width again, not the main
// window's, and the height it slid out to.
TEST_F(MainWindowTest, AFloatedLogKeepsItsOwnSize)
{
    WriteNetCfg(FreeUdpPort());
    TForm_main& f = Form();
    f.SetLoggedIn(true);
    f.ALOS->trigger();
    TForm_LogOutPutScrembler* log = f.Registry().Form_LogOutPutScrembler;
    f.Strip().SlideOut(log, false);
    // The button belongs to the strip's panel, not to the log, so the log has to be slid out
    // before the click can float it.
    QTest::mouseClick(
        f.Strip().Panel()->findChild<QToolButton*>(QStringLiteral("FloatButton")), Qt::LeftButton);
    // Fatal, because the size of a log that is still held by the panel would say nothing about its
    // own size.
    ASSERT_TRUE(log->isFloating());
    EXPECT_EQ(log->size(), QSize(347, 196));
}

// Where the screen allows, the whole scrambler window, its start value
// included, shows above the strip at the start-up size; on a screen too
// low even for that the window takes the screen's height and scrolling
// reaches the start value. The strip never covers a child window.
TEST_F(MainWindowTest, TheStartValueShowsAtTheStartSizeWhereTheScreenAllows)
{
    WriteNetCfg(FreeUdpPort());
    const struct {
        const char* Name;
        QRect Screen;
        bool Whole;
    } cases[] = {
        { "1920 x 1080", QRect(0, 0, 1920, 1080), true },
        { "1440 x 900", QRect(0, 0, 1440, 900), true },
        { "1366 x 768", QRect(0, 0, 1366, 768), true },
        { "1280 x 600", QRect(0, 0, 1280, 600), false },
    };
    for (const auto& c : cases) {
        m_form.reset();
        TForm_main& f = Form();
        FitStartSize(f, c.Screen);
        EXPECT_EQ(f.width(), 1081) << c.Name;
        if (!c.Whole) {
            EXPECT_EQ(f.height(), 600 - 40) << c.Name;
        }
        f.SetLoggedIn(true);
        f.AScrembler->trigger();
        f.ALIS->trigger();
        QWidget* field = f.Registry().Form_scrembler->JvSpinEdit_Start_Reg;
        QWidget* viewport = f.MdiArea->viewport();
        const auto fieldInView = [&] {
            return viewport->rect().contains(QRect(field->mapTo(viewport, QPoint()), field->size()));
        };
        ASSERT_TRUE(WaitFor([&] { return f.Strip().Strip()->isVisible(); })) << c.Name;
        QCoreApplication::sendPostedEvents();
        EXPECT_FALSE(f.Strip().Strip()->geometry().intersects(f.MdiArea->geometry())) << c.Name;
        EXPECT_EQ(f.MdiArea->geometry().bottom() + 1, f.Strip().Strip()->geometry().top()) << c.Name;
        if (c.Whole) {
            EXPECT_TRUE(WaitFor(fieldInView)) << c.Name;
            EXPECT_FALSE(f.MdiArea->verticalScrollBar()->isVisible()) << c.Name;
        } else {
            EXPECT_FALSE(fieldInView()) << c.Name;
            QScrollBar* bar = f.MdiArea->verticalScrollBar();
            ASSERT_TRUE(WaitFor([&] { return bar->isVisible(); })) << c.Name;
            bar->setValue(bar->maximum());
            EXPECT_TRUE(WaitFor(fieldInView)) << c.Name;
        }
    }
}

TEST_F(MainWindowTest, NetworkSettingsCancelledStillRewriteTheFileAndRestartTheService)
{
    // The port is taken at start, so the service cannot start then.
    const int port = FreeUdpPort();
    QUdpSocket holder;
    // Bound without sharing the address, so the link's own attempt to bind this port fails.
    ASSERT_TRUE(
        holder.bind(QHostAddress::AnyIPv4, static_cast<quint16>(port), QAbstractSocket::DontShareAddress));
    // Lower-case keys, a hexadecimal port after the $ and bare line feeds are all read. The
    // rewrite expected below has capitalised keys, decimal ports and CR LF, and keeps the comment
    // line. Port 5000, for example, goes in as $1388 and comes out as 5000.
    WriteFile("net.cfg",
        QStringLiteral("; peer\nhost=127.0.0.1\nhostport=$%1\nserverport=%2\n")
            .arg(port, 0, 16)
            .arg(port)
            .toLatin1());
    TForm_main& f = Form();
    EXPECT_EQ(m_errors.size(), 1);
    EXPECT_FALSE(f.Link().ServiceRunning());
    // Released once the failed start has been seen, so the restart after the dialog finds the port
    // free.
    holder.close();

    f.SetLoggedIn(true);
    // Nothing is edited before the click, so the rewritten file must carry the values that were
    // read at start.
    WhenModal<TForm_net>([](TForm_net& dialog) { QTest::mouseClick(dialog.Button1, Qt::LeftButton); });
    f.ANet->trigger();
    EXPECT_EQ(ReadFile("net.cfg"),
        QStringLiteral("; peer\r\nHost=127.0.0.1\r\nHostPort=%1\r\nServerPort=%1\r\n").arg(port).toLatin1());
    EXPECT_TRUE(f.Link().ServiceRunning());
    EXPECT_EQ(f.Link().ServicePort(), port);
    // Still the one error from the start: neither the rewriting nor the restart has added another.
    EXPECT_EQ(m_errors.size(), 1) << m_errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainWindowTest, StartWithoutNetCfgReportsTheErrorAndStillOpens)
{
    // No net.cfg has been written here. The failure is collected in m_errors and does not stop the
    // window from being built, with an empty host and port 0 in its settings.
    TForm_main& f = Form();
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_TRUE(m_errors[0].startsWith(QStringLiteral("Cannot open file"))) << m_errors[0].toStdString();
    EXPECT_TRUE(m_errors[0].contains(QStringLiteral("net.cfg")));
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.Link().ServiceRunning());
    EXPECT_FALSE(f.IsLoggedIn());
    EXPECT_TRUE(f.ALogin->isEnabled());
    EXPECT_TRUE(f.Settings().Host.empty());
    EXPECT_EQ(f.Settings().HostPort, 0);
}

// The descrambler and the chat take the link's datagrams while they are
// open, whatever the login; a closed one takes nothing more.
TEST_F(MainWindowTest, TheOpenWindowsTakeTheLinksDatagrams)
{
    WriteNetCfg(FreeUdpPort());
    TForm_main& f = Form();
    f.SetLoggedIn(true);
    TDescremblerEngine& engine = f.Workbench().Descrembler;
    const auto bitTaken = [&] {
        engine.SetStartReg(0x5A);
        f.Link().DispatchDatagram("s1");
        return engine.Reg != 0x5A;
    };
    const auto chatLines = [&] { return MemoText(f.Registry().Form_chat->Memo1).count(u'\n'); };
    EXPECT_FALSE(bitTaken());
    f.ADeScrembler->trigger();
    f.AChat->trigger();
    EXPECT_TRUE(bitTaken());
    f.Link().DispatchDatagram(ChatDatagram("\x01"));
    QTRY_COMPARE(chatLines(), 1);
    f.Registry().Form_descrembler->close();
    EXPECT_FALSE(bitTaken());
    DeleteClosedWindows();
    EXPECT_FALSE(bitTaken());
    // Logging out closes nothing.
    f.ALogout->trigger();
    f.Link().DispatchDatagram(ChatDatagram("\x02"));
    QTRY_COMPARE(chatLines(), 2);
}

TEST_F(MainWindowTest, ClosingTheMainWindowStopsTheServiceBeforeAnyChildGoes)
{
    WriteNetCfg(FreeUdpPort());
    TForm_main& f = Form();
    f.SetLoggedIn(true);
    for (QAction* action : { f.AScrembler, f.ADeScrembler, f.AChat, f.ALIS, f.ALC })
        action->trigger();
    ASSERT_TRUE(f.Link().ServiceRunning());

    // The form object stays alive after close(), held by the fixture, so the link can still be
    // asked from the handlers and after them.
    TNetLink* link = &f.Link();
    QList<bool> runningWhenDestroyed;
    // The destroyed signal comes while a child is being deleted, so each entry records whether the
    // service was running at that moment.
    for (QObject* child :
        std::initializer_list<QObject*> { f.Registry().Form_scrembler, f.Registry().Form_descrembler,
            f.Registry().Form_chat, f.Registry().Form_LogimputScrembler, f.Registry().Form_log_chat })
        QObject::connect(
            child, &QObject::destroyed, &m_timers, [&] { runningWhenDestroyed << link->ServiceRunning(); });

    f.close();
    EXPECT_FALSE(f.Link().ServiceRunning());
    EXPECT_EQ(f.Registry().Form_descrembler, nullptr);
    // Comparing the whole list proves two things: all five children were destroyed within close(),
    // as no events are processed in between, and the service had stopped before the first of them
    // went.
    EXPECT_EQ(runningWhenDestroyed, QList<bool>(5, false));
}

// Closing the main window ends the program even while the scrambler is in
// the middle of a line: nothing more is scrambled or sent.
TEST_F(MainWindowTest, ClosingTheMainWindowMidByteEndsTheScrambler)
{
    WriteNetCfg(FreeUdpPort());
    TForm_main& f = Form();
    f.SetLoggedIn(true);
    for (QAction* action : { f.AScrembler, f.ADeScrembler, f.ALOS })
        action->trigger();
    // These windows are deleted while the test runs, so plain pointers could not be asked about
    // afterwards.
    QPointer<TForm_scrembler> scrembler = f.Registry().Form_scrembler;
    QPointer<TForm_descrembler> descrembler = f.Registry().Form_descrembler;
    scrembler->CheckBox_animation->setChecked(true);
    int pauses = 0;
    // Replaces the scrambler's waiting with a counter that returns at once. The close is left to a
    // zero timer, because closing here would delete the scrambler while its own code is still
    // running; the timer fires at the next return to an event loop.
    scrembler->SetPause([&](std::chrono::milliseconds) {
        if (++pauses == 3)
            QTimer::singleShot(0, &f, [&f] { f.close(); });
    });
    scrembler->Edit1->setText(QStringLiteral("ABC"));
    QTest::keyClick(scrembler->Edit1, Qt::Key_Return);

    ASSERT_TRUE(WaitFor([&] { return !f.isVisible(); }));
    EXPECT_TRUE(scrembler.isNull());
    EXPECT_TRUE(descrembler.isNull());
    // A higher count would mean that the scrambler had taken further steps after the window
    // closed.
    EXPECT_EQ(pauses, 3);
    EXPECT_EQ(f.Registry().Form_LogOutPutScrembler, nullptr);
    EXPECT_TRUE(f.Strip().Docks().isEmpty());
}

} // namespace
