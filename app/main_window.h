#pragma once

#include "core/scrembler_engine.h"
#include "net/net_settings.h"
#include "net/netlink.h"
#include "windows/workbench.h"
#include "ui_main_window.h"

#include <QMainWindow>
#include <QPointer>
#include <string>

class QAction;
class QDockWidget;
class QMenu;
class TAutoHideStrip;
class TLessonRecording;
class TLessonReplay;
struct TWindowKind;

// The program's main window: the multi-document area for the child
// windows, the actions that open them, the login flag that gates the
// actions, the network link and the window registry through which the
// windows and the link find each other.
class TForm_main final : public QMainWindow, public Ui::TForm_main {
    Q_OBJECT

public:
    // Reads net.cfg and starts the receiving service; a failure there is
    // reported and the window opens with the service stopped. Anything
    // else that fails is thrown: the window cannot be built.
    explicit TForm_main(QWidget* parent = nullptr);
    ~TForm_main() override;

    bool IsLoggedIn() const { return LoggedIn; }

    // Started from the desktop menu: a login that finds no login.psw then
    // shows how the first user is added.
    void SetStartedFromMenu(bool fromMenu) { m_fromMenu = fromMenu; }
    // After a login: the first-user window where that start found no users.
    void OfferFirstUser();
    // userName: the name logged in with (Windows-1251), which the
    // practicum's results carry.
    void SetLoggedIn(bool loggedIn, std::string userName = {});

    // The one execute and the one update path of every action.
    void AExecute(QAction* action);
    void AUpdate(QAction* action);

    // Places a new log window in the bottom dock area and then moves it to
    // the auto-hide strip.
    void DockLogWindow(QDockWidget* window);

    // Adds a new child window to the client area and shows it.
    void ShowChild(QWidget* form);

    TWindowRegistry& Registry() { return m_registry; }
    TWorkbench& Workbench() { return m_workbench; }
    TNetLink& Link() { return m_link; }
    TNetSettings& Settings() { return m_settings; }
    const std::string& UserName() const { return m_userName; }
    const TNetSettings& Settings() const { return m_settings; }
    TAutoHideStrip& Strip() { return *m_strip; }

    QAction* ALogin = nullptr;
    QAction* ALogout = nullptr;
    QAction* AScrembler = nullptr;
    QAction* ADeScrembler = nullptr;
    QAction* AChat = nullptr;
    QAction* ALIS = nullptr;
    QAction* ALOS = nullptr;
    QAction* ALOD = nullptr;
    QAction* ALC = nullptr;
    QAction* ARegUsers = nullptr;
    QAction* ANet = nullptr;
    QAction* AMyCrypt = nullptr;
    QAction* AChannel = nullptr;
    QAction* ACryptanalysis = nullptr;
    QAction* APracticum = nullptr;
    QAction* AClass = nullptr;
    // "Расположить для урока": the lesson's windows side by side.
    QAction* AArrangeLesson = nullptr;

    QMenu* LabMenu = nullptr;
    // "О программе", the last item of LabMenu; not gated by the login.
    QAction* AAbout = nullptr;

    // Lesson recordings: "Запись урока…" and "Воспроизвести запись…".
    TLessonRecording* LessonRecording = nullptr;
    TLessonReplay* LessonReplay = nullptr;
    QAction* ARecordLesson = nullptr;
    QAction* AReplayLesson = nullptr;

    // Every action of the window, in the order of WindowKinds().
    QList<QAction*> Actions() const;
    // The action of that object name, or null.
    QAction* Action(QStringView name) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateLayout();
    void CreateLessonRecording();
    void CreateActions();
    void CreateMenu();
    void CreateToolBar();
    void SetUpDocking();
    void FormCreate();
    const TWindowKind* KindOf(const QAction* action) const;
    void DestroyChildWindows();

    TNetSettings m_settings;
    TNetLink m_link;
    TScremblerEngine m_scrembler;
    TDescremblerEngine m_descrembler;
    TWindowRegistry m_registry;
    TWorkbench m_workbench;
    TAutoHideStrip* m_strip = nullptr;
    // One per row of WindowKinds(), in its order.
    QList<QAction*> m_actions;
    bool LoggedIn = false;
    std::string m_userName; // of the login: the practicum's results carry it
    bool m_fromMenu = false;
};
