#include "app/main_window.h"

#include "app/about.h"
#include "app/app_icon.h"
#include "app/auto_hide_strip.h"
#include "app/link_status_bar.h"
#include "app/start_size.h"
#include "common/error_report.h"
#include "lab/channel.h"
#include "lab/class_window.h"
#include "lab/cryptanalysis.h"
#include "lab/lesson_recording.h"
#include "lab/practicum.h"
#include "lab/replay_window.h"
#include "net/net_config.h"
#include "users/login.h"
#include "windows/chat.h"
#include "windows/descrembler.h"
#include "windows/logOutputDeScrembler.h"
#include "windows/logOutputScrembler.h"
#include "windows/logchat.h"
#include "windows/loginputScrembler.h"
#include "windows/mycrypt.h"
#include "windows/scrembler.h"

#include <QAction>
#include <QCloseEvent>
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
    , m_link(m_settings, this)
    , m_workbench { m_registry, m_link, m_scrembler, m_descrembler }
{
    InstallApplicationIcon();
    CreateLayout();
    CreateActions();
    CreateMenu();
    CreateToolBar();
    SetUpDocking();
    CreateLessonRecording();
    FormCreate();
    new TLinkStatusBar(*statusBar(), m_link);
    CreateAboutItem();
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
    setObjectName(QStringLiteral("Form_main"));
    setWindowTitle(tr("Метод потоковой шифрации"));
    move(kMainWindowStartPos);
    resize(kMainWindowUsualSize);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(QColor(255, 251, 240));
    // On a screen too small for the scrambler window and the strip, the
    // client area is shorter than the scrambler window; scrolling keeps its
    // lower part within reach.
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea);
}

void TForm_main::CreateActions()
{
    const auto make = [this](const char* name, const QString& caption) {
        auto* action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, action] { AExecute(action); });
        return action;
    };
    ALogin = make("ALogin", tr("Вход"));
    ALogout = make("ALogout", tr("Выход"));
    AScrembler = make("AScrembler", tr("Скремблер"));
    ADeScrembler = make("ADeScrembler", tr("Дескремблер"));
    AChat = make("AChat", tr("Гибрид"));
    ALIS = make("ALIS", tr("Лог скремблер-вход"));
    ALOS = make("ALOS", tr("Лог скремблер-выход"));
    ALOD = make("ALOD", tr("Лог дескремблера-выход"));
    ALC = make("ALC", tr("Лог-Гибрида"));
    ARegUsers = make("ARegUsers", tr("Регистрация пользователей"));
    ANet = make("ANet", tr("Сеть"));
    AMyCrypt = make("AMyCrypt", tr("Мой шифр"));
    AChannel = make("AChannel", tr("Канал"));
    ACryptanalysis = make("ACryptanalysis", tr("Криптоанализ"));
    APracticum = make("APracticum", tr("Практикум"));
    AClass = make("AClass", tr("Класс"));
}

void TForm_main::CreateMenu()
{
    QMenu* file = menuBar()->addMenu(tr("Файл"));
    file->addAction(ALogin);
    file->addAction(ALogout);
    QMenu* crypt = menuBar()->addMenu(tr("Шифрация"));
    crypt->addAction(AScrembler);
    crypt->addAction(ADeScrembler);
    crypt->addAction(AChat);
    crypt->addSeparator();
    QMenu* log = crypt->addMenu(tr("Лог"));
    log->addAction(ALIS);
    log->addAction(ALOS);
    log->addAction(ALOD);
    log->addAction(ALC);
    QMenu* service = menuBar()->addMenu(tr("Сервис"));
    service->addAction(ARegUsers);
    service->addAction(ANet);
    // The lesson labs: beyond the workbench's own windows, gated like them.
    LabMenu = menuBar()->addMenu(tr("Лаборатория"));
    LabMenu->addAction(AChannel);
    LabMenu->addAction(ACryptanalysis);
    LabMenu->addAction(APracticum);
    LabMenu->addAction(AClass);

    for (QMenu* menu : { file, crypt, log, service, LabMenu })
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            for (QAction* action : menu->actions())
                if (Actions().contains(action))
                    AUpdate(action);
        });
}

// The menu offers no item for "Мой шифр"; this bar is where users reach it.
void TForm_main::CreateToolBar()
{
    QToolBar* bar = addToolBar(tr("Окна"));
    bar->setObjectName(QStringLiteral("WindowsToolBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->toggleViewAction()->setVisible(false);
    bar->addAction(AScrembler);
    bar->addAction(ADeScrembler);
    bar->addAction(AChat);
    bar->addAction(AMyCrypt);
    bar->addAction(AChannel);
    bar->addAction(ACryptanalysis);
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

// Last in the lab menu, after every lab's items, and open to everyone:
// version, licence and the guide matter before the first login too.
void TForm_main::CreateAboutItem()
{
    AAbout = new QAction(tr("О программе"), this);
    AAbout->setObjectName(QStringLiteral("AAbout"));
    AAbout->setMenuRole(QAction::AboutRole);
    connect(AAbout, &QAction::triggered, this, [this] { ShowAbout(this); });
    LabMenu->addSeparator();
    LabMenu->addAction(AAbout);
}

// The recording shows in the status bar; both actions sit in the lab menu
// and the tool bar.
void TForm_main::CreateLessonRecording()
{
    LessonRecording = new TLessonRecording(*this, m_link);
    LessonReplay = new TLessonReplay(*this, m_link);
    ARecordLesson = LessonRecording->ARecord;
    AReplayLesson = LessonReplay->AReplay;
    LabMenu->addAction(ARecordLesson);
    LabMenu->addAction(AReplayLesson);
    if (auto* bar = findChild<QToolBar*>(QStringLiteral("WindowsToolBar"))) {
        bar->addAction(ARecordLesson);
        bar->addAction(AReplayLesson);
    }
}

void TForm_main::FormCreate()
{
    Guarded([this] { LoadNetSettings(m_settings, m_link); });
    SetLoggedIn(false);
}

QList<QAction*> TForm_main::Actions() const
{
    return { ALogin, ALogout, AScrembler, ADeScrembler, AChat, ALIS, ALOS, ALOD, ALC, ARegUsers, ANet,
        AMyCrypt, AChannel, ACryptanalysis, APracticum, AClass, ARecordLesson, AReplayLesson };
}

void TForm_main::SetLoggedIn(bool loggedIn, std::string userName)
{
    LoggedIn = loggedIn;
    m_userName = loggedIn ? std::move(userName) : std::string();
    // Its action goes with the login: a recording left running would have
    // no way to be stopped.
    if (!LoggedIn && LessonRecording)
        LessonRecording->Stop();
    for (QAction* action : Actions())
        AUpdate(action);
}

void TForm_main::AUpdate(QAction* action)
{
    action->setEnabled(action == ALogin ? !LoggedIn : LoggedIn);
}

void TForm_main::AExecute(QAction* action)
{
    AUpdate(action);
    if (!action->isEnabled())
        return;
    Guarded([this, action] { Execute(action); });
}

void TForm_main::Execute(QAction* action)
{
    if (action == ALogin) {
        std::string name;
        const bool accepted = Login(&name);
        SetLoggedIn(accepted, name);
    } else if (action == ALogout)
        SetLoggedIn(false);
    else if (action == AScrembler)
        OpenChild(m_registry.Form_scrembler);
    else if (action == ADeScrembler)
        OpenChild(m_registry.Form_descrembler);
    else if (action == AChat)
        OpenChild(m_registry.Form_chat);
    else if (action == AMyCrypt)
        OpenChild(m_registry.Form_mycrypt);
    else if (action == AChannel)
        OpenChild(m_registry.Form_channel);
    else if (action == ACryptanalysis)
        OpenChild(m_registry.Form_cryptanalysis);
    else if (action == APracticum && !m_registry.Form_practicum) {
        auto* form = new TForm_practicum(m_workbench, m_settings, m_userName);
        m_registry.Form_practicum = form;
        mdiArea->addSubWindow(form);
        form->show();
    } else if (action == AClass)
        OpenChild(m_registry.Form_class);
    else if (action == ALIS)
        OpenLog(m_registry.Form_LogimputScrembler);
    else if (action == ALOS)
        OpenLog(m_registry.Form_LogOutPutScrembler);
    else if (action == ALOD)
        OpenLog(m_registry.Form_LogOutPutDeScrembler);
    else if (action == ALC)
        OpenLog(m_registry.Form_log_chat);
    else if (action == ARegUsers)
        EditUsers();
    else if (action == ANet) {
        // Saved whether the dialog was confirmed or not.
        EditNetSettings(m_settings);
        SaveNetSettings(m_settings, m_link);
    }
}

// An open window is left as it is, not even brought to the front.
template <typename TForm> void TForm_main::OpenChild(QPointer<TForm>& slot)
{
    if (slot)
        return;
    auto* form = new TForm(m_workbench);
    slot = form;
    mdiArea->addSubWindow(form);
    form->show();
}

template <typename TLog> void TForm_main::OpenLog(QPointer<TLog>& slot)
{
    if (slot)
        return;
    auto* log = new TLog(this);
    slot = log;
    DockLogWindow(log);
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

TBitReceiver* TForm_main::BitReceiver()
{
    return m_registry.Form_descrembler.data();
}

TChatReceiver* TForm_main::ChatReceiver()
{
    return m_registry.Form_chat.data();
}

TLessonReceiver* TForm_main::LessonReceiver()
{
    return m_registry.Form_practicum.data();
}

TResultReceiver* TForm_main::ResultReceiver()
{
    return m_registry.Form_class.data();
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
    delete m_registry.Form_scrembler.data();
    delete m_registry.Form_descrembler.data();
    delete m_registry.Form_chat.data();
    delete m_registry.Form_mycrypt.data();
    delete m_registry.Form_LogimputScrembler.data();
    delete m_registry.Form_LogOutPutScrembler.data();
    delete m_registry.Form_LogOutPutDeScrembler.data();
    delete m_registry.Form_log_chat.data();
    delete m_registry.Form_channel.data();
    delete m_registry.Form_cryptanalysis.data();
    delete m_registry.Form_practicum.data();
    delete m_registry.Form_class.data();
}
