#pragma once

#include "net/datagram_receivers.h"

#include <QMdiSubWindow>
#include <string>

class QTabWidget;
class TPracticumComposer;
class TPracticumStudentPage;
struct TNetSettings;
struct TWorkbench;

// The practicum: the student's tasks ("Задачи") and, under "Для учителя",
// the composing of a lesson; what the link hands the practicum goes to the
// student's page. In a test the teacher's copy judges the students' answers
// here, answers each, and hands the result to its own "Класс".
class TForm_practicum final : public QMdiSubWindow,
                              public TLessonReceiver,
                              public TAnswerReceiver,
                              public TVerdictReceiver {
    Q_OBJECT

public:
    // student: the login name the results carry.
    TForm_practicum(
        TWorkbench& workbench, const TNetSettings& settings, std::string student, QWidget* parent = nullptr);
    ~TForm_practicum() override;

    void ReceiveLesson(TEndpoint from, std::uint16_t replyPort, std::string_view lesson) override;
    void NoteBit(int value) override;
    void NoteChat(std::string_view message) override;
    void ReceiveAnswer(TEndpoint from, const TAnswerReport& answer) override;
    void ReceiveVerdict(TEndpoint from, const TVerdictReport& verdict) override;

    QTabWidget* PageControl = nullptr;
    TPracticumStudentPage* Tasks = nullptr;
    TPracticumComposer* Composer = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    TWorkbench& m_workbench;
    // Lessons, bits and chat lines come here from the window's start to its
    // close.
    TDatagramReceivers::TRegistration m_receiving;
    TDatagramReceivers::TRegistration m_answers;
    TDatagramReceivers::TRegistration m_verdicts;
    bool m_opened = false;
};
