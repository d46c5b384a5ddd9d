#include "app/main_window.h"

#include "app/app_icon.h"
#include "app/auto_hide_strip.h"
#include "app/child_place.h"
#include "app/first_user_window.h"
#include "app/link_status_bar.h"
#include "app/main_window_keys.h"
#include "app/mnemonics.h"
#include "app/start_size.h"
#include "app/window_kinds.h"
#include "common/error_report.h"
#include "lab/lesson_recording.h"
#include "lab/replay_window.h"
#include "net/net_config.h"
#include "windows/keyboard_conventions.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

namespace {

constexpr int kDefaultLogHeight = 100;
// Moves a log window off the screen while it is being docked, so that it
// never shows at its floating position.
constexpr int kOffScreenTop = 10000;

} // namespace

TForm_main::TForm_main(QWidget* parent)
    : QMainWindow(parent)
    , m_link(m_settings)
    , m_workbench { m_registry, m_link, m_scrembler, m_descrembler }
{
    InstallApplicationIcon();
    CreateLayout();
    CreateLessonRecording();
    CreateActions();
    CreateMenu();
    CreateToolBar();
    SetUpDocking();
    FormCreate();
    new TLinkStatusBar(*statusBar(), m_link);
    new TMainWindowKeys(*this);
    InstallKeyboardConventions();
    // Last, once every row around the client area is there.
    FitStartSize(*this, screen()->availableGeometry());
}

TForm_main::~TForm_main()
{
    // No datagram may reach a window that is going.
    m_link.StopService();
    DestroyChildWindows();
    // Before the link they tap and replay into.
    delete LessonReplay;
    delete LessonRecording;
}

void TForm_main::CreateLayout()
{
    setupUi(this);
    move(kMainWindowStartPos);
    resize(kMainWindowUsualSize);
}

// Every action from its row of WindowKinds(); the lesson recording's two
// come made by their owners.
void TForm_main::CreateActions()
{
    for (const TWindowKind& kind : WindowKinds()) {
        QAction* action = nullptr;
        if (kind.Adopt) {
            action = kind.Adopt(*this);
        } else {
            action = new QAction(QCoreApplication::translate("TForm_main", kind.Caption), this);
            action->setObjectName(QString::fromLatin1(kind.Action));
            if (kind.Flags & kAboutRole)
                action->setMenuRole(QAction::AboutRole);
            if (kind.Keys) {
                // Anywhere in the program, and told where the action shows.
                action->setShortcut(QKeySequence(QString::fromLatin1(kind.Keys)));
                action->setShortcutContext(Qt::ApplicationShortcut);
                action->setToolTip(QStringLiteral("%1 (%2)").arg(
                    action->text(), action->shortcut().toString(QKeySequence::NativeText)));
            }
            connect(action, &QAction::triggered, this, [this, action] { AExecute(action); });
        }
        if (kind.Member)
            this->*kind.Member = action;
        m_actions << action;
    }
}

void TForm_main::CreateMenu()
{
    QMenu* file = menuBar()->addMenu(tr("Файл"));
    QMenu* crypt = menuBar()->addMenu(tr("Шифрация"));
    QMenu* service = menuBar()->addMenu(tr("Сервис"));
    // The lesson labs: beyond the workbench's own windows, gated like them.
    LabMenu = menuBar()->addMenu(tr("Лаборатория"));
    const auto fill = [this](QMenu* menu, TMenuPlace place) {
        const std::span<const TWindowKind> kinds = WindowKinds();
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            if (kinds[i].Place != place)
                continue;
            if (kinds[i].Flags & kSeparatorBefore)
                menu->addSeparator();
            menu->addAction(m_actions[static_cast<qsizetype>(i)]);
        }
    };
    fill(file, TMenuPlace::File);
    fill(crypt, TMenuPlace::Encryption);
    crypt->addSeparator();
    QMenu* log = crypt->addMenu(tr("Лог"));
    fill(log, TMenuPlace::EncryptionLog);
    fill(service, TMenuPlace::Service);
    fill(LabMenu, TMenuPlace::Lab);

    AddMnemonics(*menuBar());
    // A caption that changes later (the recording's) gets its mnemonic when
    // its menu next opens.
    for (QMenu* menu : { file, crypt, log, service, LabMenu })
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            for (QAction* action : menu->actions())
                if (m_actions.contains(action))
                    AUpdate(action);
            AddMnemonics(*menu);
        });
}

void TForm_main::CreateToolBar()
{
    QToolBar* bar = addToolBar(tr("Окна"));
    bar->setObjectName(QStringLiteral("WindowsToolBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->toggleViewAction()->setVisible(false);
    const std::span<const TWindowKind> kinds = WindowKinds();
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i].Flags & kOnToolBar)
            bar->addAction(m_actions[static_cast<qsizetype>(i)]);
}

// Dock areas on all four sides, tabbed where windows share an area; the
// log windows open on the auto-hide strip.
void TForm_main::SetUpDocking()
{
    setDockOptions(AnimatedDocks | AllowNestedDocks | AllowTabbedDocks);
    setTabPosition(Qt::AllDockWidgetAreas, QTabWidget::South);
    // Only the dock areas' own tab bars are direct children of the window.
    setStyleSheet(QStringLiteral("QMainWindow > QTabBar::tab:!selected { color: rgb(82, 85, 82); }"));
    m_strip = new TAutoHideStrip(*this);
}

// The recording shows in the status bar; its actions are placed with the others.
void TForm_main::CreateLessonRecording()
{
    LessonRecording = new TLessonRecording(*this, m_link);
    LessonReplay = new TLessonReplay(*this, m_workbench);
    connect(LessonReplay, &TLessonReplay::Opened, this,
        [this](QWidget* window) { PlaceOverClientArea(*MdiArea, *window, m_registry); });
}

void TForm_main::FormCreate()
{
    Guarded([this] { LoadNetSettings(m_settings, m_link); });
    SetLoggedIn(false);
}

QList<QAction*> TForm_main::Actions() const
{
    return m_actions;
}

QAction* TForm_main::Action(QStringView name) const
{
    for (QAction* action : m_actions)
        if (action->objectName() == name)
            return action;
    return nullptr;
}

const TWindowKind* TForm_main::KindOf(const QAction* action) const
{
    const qsizetype i = m_actions.indexOf(action);
    return i < 0 ? nullptr : &WindowKinds()[static_cast<std::size_t>(i)];
}

void TForm_main::SetLoggedIn(bool loggedIn, std::string userName)
{
    LoggedIn = loggedIn;
    m_userName = loggedIn ? std::move(userName) : std::string();
    // Its action goes with the login: a recording left running would have
    // no way to be stopped.
    if (!LoggedIn && LessonRecording)
        LessonRecording->Stop();
    for (QAction* action : m_actions)
        AUpdate(action);
}

void TForm_main::AUpdate(QAction* action)
{
    const TWindowKind* kind = KindOf(action);
    if (!kind)
        return;
    switch (kind->Gate) {
    case TGate::LoggedOut:
        action->setEnabled(!LoggedIn);
        break;
    case TGate::LoggedIn:
        action->setEnabled(LoggedIn);
        break;
    case TGate::Always:
        action->setEnabled(true);
        break;
    }
}

void TForm_main::AExecute(QAction* action)
{
    AUpdate(action);
    const TWindowKind* kind = KindOf(action);
    if (!action->isEnabled() || !kind || !kind->Execute)
        return;
    Guarded([this, kind] { kind->Execute(*this); });
}

void TForm_main::ShowChild(QWidget* form)
{
    MdiArea->addSubWindow(form);
    form->show();
    PlaceChildWindow(*MdiArea, *form, m_registry);
}

void TForm_main::OfferFirstUser()
{
    if (!LoggedIn && m_fromMenu && !QFileInfo::exists(QStringLiteral("login.psw")))
        (new TForm_first_user(QDir::currentPath(), this))->show();
}

void TForm_main::DockLogWindow(QDockWidget* window)
{
    const int ownHeight = window->height() > 0 ? window->height() : kDefaultLogHeight;
    const int ownWidth = window->width();
    window->move(window->x(), kOffScreenTop);
    addDockWidget(Qt::BottomDockWidgetArea, window);
    window->show();
    resizeDocks({ window }, { ownHeight }, Qt::Vertical);
    window->setFocus();
    m_strip->AutoHide(window, QSize(ownWidth, ownHeight));
}

// The program ends with this window. The children go now, not when the
// event loop is left: a scrambler in the middle of a line would otherwise
// go on sending, unseen, until the line is done.
void TForm_main::closeEvent(QCloseEvent* event)
{
    m_link.StopService();
    DestroyChildWindows();
    QMainWindow::closeEvent(event);
}

// Children go while the link and the engines they were handed still live;
// no FormClose runs for them.
void TForm_main::DestroyChildWindows()
{
    for (const TWindowKind& kind : WindowKinds())
        if (kind.Window)
            delete kind.Window(m_registry);
}
