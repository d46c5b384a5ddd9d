#pragma once

#include "lab/practicum_session.h"
#include "net/datagram_receivers.h"

#include <QMdiSubWindow>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;
struct TNetSettings;
struct TWorkbench;

// The practicum: the student's tasks, each checked by this copy (on the
// traffic it received where the task is about traffic), with hints that
// cost a point, and a result datagram to the teacher's copy after every
// check; and, under "Для учителя", the composing of a lesson, saved as a
// file or sent to the class in one datagram.
class TForm_practicum final : public QMdiSubWindow, public TLessonReceiver {
    Q_OBJECT

public:
    // student: the login name the results carry.
    TForm_practicum(
        TWorkbench& workbench, const TNetSettings& settings, std::string student, QWidget* parent = nullptr);
    ~TForm_practicum() override;

    TPracticumSession& Session() { return m_session; }
    const TLesson& Draft() const { return m_draft; }

    // Reads and shows a lesson file; throws TAppError naming the line and
    // the reason when it is no lesson.
    void OpenLessonFile(const QString& path);
    // teacher: where results go (nothing: Teacher= of net.cfg).
    void ShowLesson(TLesson lesson, std::optional<TEndpoint> teacher);
    void SelectTask(int task);
    int CurrentTask() const;

    // The teacher's side: the task of the form added to the draft, the
    // draft written to path, or sent to Host:HostPort.
    void SaveDraft(const QString& path);
    void SendDraft();

    // Handlers.
    void Button_openClick();
    void Button_checkClick();
    void Button_hintClick();
    void Button_startClick();
    void Button_addClick();
    void Button_removeClick();
    void Button_saveClick();
    void Button_sendClick();

    void ReceiveLesson(TEndpoint from, std::uint16_t replyPort, std::string_view lesson) override;
    void NoteBit(int value) override;
    void NoteChat(std::string_view message) override;

    QTabWidget* PageControl = nullptr;
    QLabel* Label_lesson = nullptr;
    QPushButton* Button_open = nullptr;
    QListWidget* ListBox_tasks = nullptr;
    QLabel* Label_kind = nullptr;
    QLabel* Label_text = nullptr;
    QWidget* Panel_cells = nullptr;
    QLabel* Label_cells[9] = {}; // cells 7..0, then the input bit
    QLabel* Label_answer1 = nullptr;
    QLineEdit* Edit_answer1 = nullptr;
    QLabel* Label_answer2 = nullptr;
    QLineEdit* Edit_answer2 = nullptr;
    QPushButton* Button_check = nullptr;
    QPushButton* Button_hint = nullptr;
    QPushButton* Button_start = nullptr;
    QLabel* Label_hints = nullptr;
    QLabel* Label_result = nullptr;
    QLabel* Label_sent = nullptr;

    QLineEdit* Edit_title = nullptr;
    QListWidget* ListBox_draft = nullptr;
    QPushButton* Button_add = nullptr;
    QPushButton* Button_remove = nullptr;
    QComboBox* ComboBox_kind = nullptr;
    QSpinBox* SpinEdit_points = nullptr;
    QSpinBox* SpinEdit_seed = nullptr;
    QCheckBox* CheckBox_each = nullptr;
    QCheckBox* CheckBox_reverse = nullptr;
    QLineEdit* Edit_sentence = nullptr;
    QSpinBox* SpinEdit_start = nullptr;
    QLineEdit* Edit_chat = nullptr;
    QLineEdit* Edit_note = nullptr;
    QPushButton* Button_save = nullptr;
    QPushButton* Button_send = nullptr;
    QLabel* Label_teacher = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* CreateStudentPage();
    QWidget* CreateTeacherPage();
    void ShowTasks();
    void ShowTask();
    void ShowDraft();
    void ShowKindFields();
    void SendResult(std::size_t task);
    std::optional<TEndpoint> Teacher() const;
    TLesson DraftToSave() const;

    TWorkbench& m_workbench;
    // Lessons, bits and chat lines come here from the window's start to its
    // close.
    TDatagramReceivers::TRegistration m_receiving;
    const TNetSettings& m_settings;
    TPracticumSession m_session;
    std::optional<TEndpoint> m_teacher;
    TLesson m_draft;
    // The start values the teacher typed for his find-start tasks: his
    // reminder only, never written.
    std::vector<int> m_draftStarts;
};
