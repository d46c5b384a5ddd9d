#pragma once

#include "core/scrembler_engine.h"
#include "net/datagram_receivers.h"
#include "net/net_settings.h"
#include "net/netlink.h"
#include "windows/workbench.h"

#include <QMainWindow>
#include <QPointer>
#include <string>

class QAction;
class QDockWidget;
class QMdiArea;
class QMenu;
class TAutoHideStrip;
class TLessonRecording;
class TLessonReplay;

// The program's main window: the multi-document area for the child
// windows, the actions that open them, the login flag that gates the
// actions, the network link and the window registry through which the
// windows and the link find each other.
class TForm_main final : public QMainWindow, public TDatagramReceivers {
    Q_OBJECT

public:
    // Reads net.cfg and starts the receiving service; a failure there is
    // reported and the window opens with the service stopped. Anything
    // else that fails is thrown: the window cannot be built.
    explicit TForm_main(QWidget* parent = nullptr);
    ~TForm_main() override;

    bool IsLoggedIn() const { return LoggedIn; }
    // userName: the name logged in with (Windows-1251), which the
    // practicum's results carry.
    void SetLoggedIn(bool loggedIn, std::string userName = {});

    // The one execute and the one update path of every action.
    void AExecute(QAction* action);
    void AUpdate(QAction* action);

    // Places a new log window in the bottom dock area and then moves it to
    // the auto-hide strip.
    void DockLogWindow(QDockWidget* window);

    TBitReceiver* BitReceiver() override;
    TChatReceiver* ChatReceiver() override;
    TLessonReceiver* LessonReceiver() override;
    TResultReceiver* ResultReceiver() override;

    TWindowRegistry& Registry() { return m_registry; }
    TNetLink& Link() { return m_link; }
    const TNetSettings& Settings() const { return m_settings; }
    TAutoHideStrip& Strip() { return *m_strip; }

    QMdiArea* mdiArea = nullptr;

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

    QMenu* LabMenu = nullptr;
    // "О программе", the last item of LabMenu; not gated by the login.
    QAction* AAbout = nullptr;

    // Lesson recordings: "Запись урока…" and "Воспроизвести запись…".
    TLessonRecording* LessonRecording = nullptr;
    TLessonReplay* LessonReplay = nullptr;
    QAction* ARecordLesson = nullptr;
    QAction* AReplayLesson = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateLayout();
    void CreateActions();
    void CreateMenu();
    void CreateToolBar();
    void SetUpDocking();
    void CreateLessonRecording();
    void FormCreate();
    void CreateAboutItem();
    QList<QAction*> Actions() const;
    void Execute(QAction* action);
    template <typename TForm> void OpenChild(QPointer<TForm>& slot);
    template <typename TLog> void OpenLog(QPointer<TLog>& slot);
    void DestroyChildWindows();

    TNetSettings m_settings;
    TNetLink m_link;
    TScremblerEngine m_scrembler;
    TDescremblerEngine m_descrembler;
    TWindowRegistry m_registry;
    TWorkbench m_workbench;
    TAutoHideStrip* m_strip = nullptr;
    bool LoggedIn = false;
    std::string m_userName; // of the last login: the practicum's results carry it
};
