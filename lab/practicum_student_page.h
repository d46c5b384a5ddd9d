#pragma once

#include "lab/practicum_session.h"
#include "net/datagram_tap.h"
#include "net/result_signature.h"
#include "ui_practicum_student_page.h"

#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

struct TNetSettings;
struct TWorkbench;

// The student's side of the practicum: the lesson's tasks, each checked by
// this copy (on the traffic it received where the task is about traffic),
// with hints and wrong checks that cost what the lesson says, and a result
// datagram to the teacher's copy after every check. In a test the answer
// goes to the teacher's copy instead, and its verdict comes back.
class TPracticumStudentPage final : public QWidget, public Ui::TPracticumStudentPage {
    Q_OBJECT

public:
    // student: the login name the results carry.
    TPracticumStudentPage(
        TWorkbench& workbench, const TNetSettings& settings, std::string student, QWidget* parent = nullptr);
    ~TPracticumStudentPage() override;

    TPracticumSession& Session() { return m_session; }

    // Reads and shows a lesson file; throws TAppError naming the line and
    // the reason when it is no lesson.
    void OpenLessonFile(const QString& path);
    // teacher: where results go unless Teacher= of net.cfg says otherwise.
    void ShowLesson(TLesson lesson, std::optional<TEndpoint> teacher);
    void ReceiveLesson(TEndpoint from, std::uint16_t replyPort, std::string_view lesson);
    // A test: the teacher's copy judged an answer of this copy.
    void ReceiveVerdict(const TVerdictReport& verdict);
    // A test: the answer sent and not yet judged (kept to send again).
    const std::optional<TAnswerReport>& PendingAnswer() const { return m_pending; }
    // How long a test's answer waits for the teacher's verdict.
    static constexpr int kVerdictWaitMs = 3000;
    void SelectTask(int task);
    int CurrentTask() const;

    // Handlers.
    void Button_openClick();
    void Button_checkClick();
    void Button_hintClick();
    void Button_startClick();

    QLabel* Label_cells[9] = {}; // cells 7..0, then the input bit

private:
    void ShowTasks();
    void ShowTask();
    void SendResult(std::size_t task);
    // A test: the answer goes to the teacher's copy, which judges it.
    void SendAnswer(std::size_t task);
    void NoVerdict();
    std::optional<TEndpoint> Teacher() const;
    // Shows the question; the lesson replaces the current one on "Yes".
    void AskToReplace(TLesson lesson, TEndpoint teacher);
    // The link sends to the group again.
    void EndSendingToSelf();

    TWorkbench& m_workbench;
    const TNetSettings& m_settings;
    TPracticumSession m_session;
    // This copy's own key for its results, made the first time one is sent.
    std::unique_ptr<TResultSigner> m_signer;
    std::optional<TEndpoint> m_teacher;
    // The question whether a lesson from a new address replaces this one.
    QPointer<QMessageBox> m_ask;
    bool m_toSelf = false; // the loss task's bits go to this copy alone
    std::optional<TAnswerReport> m_pending;
    QTimer m_verdictWait;
};
