#include "lab/practicum.h"

#include "lab/class_window.h"
#include "lab/practicum_composer.h"
#include "lab/practicum_student_page.h"
#include "lab/shrinking_content.h"
#include "net/datagram_format.h"
#include "net/netlink.h"
#include "windows/workbench.h"

#include <QCloseEvent>
#include <algorithm>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Room for a task's statement and hints beside the task list.
constexpr QSize kLeastSize(760, 0);

} // namespace

TForm_practicum::TForm_practicum(
    TWorkbench& workbench, const TNetSettings& settings, std::string student, QWidget* parent)
    : QMdiSubWindow(parent)
    , m_workbench(workbench)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_practicum"));
    setWindowTitle(tr("Практикум"));

    auto* client = new QWidget;
    client->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    PageControl = new QTabWidget;
    PageControl->setObjectName(QStringLiteral("PageControl"));
    Tasks = new TPracticumStudentPage(workbench, settings, std::move(student));
    Composer = new TPracticumComposer(workbench);
    PageControl->addTab(Tasks, tr("&Задачи"));
    PageControl->addTab(Composer, tr("Дл&я учителя"));
    auto* layout = new QVBoxLayout(client);
    layout->addWidget(PageControl);
    SetShrinkingContent(*this, client);
    m_receiving = workbench.Link.Receivers().Add<TLessonReceiver>(*this);
    m_answers = workbench.Link.Receivers().Add<TAnswerReceiver>(*this);
    m_verdicts = workbench.Link.Receivers().Add<TVerdictReceiver>(*this);
}

TForm_practicum::~TForm_practicum() = default;

void TForm_practicum::showEvent(QShowEvent* event)
{
    QMdiSubWindow::showEvent(event);
    if (!m_opened) {
        m_opened = true;
        OpenAtContentSize(*this, kLeastSize);
    }
}

// Nothing received reaches a window on its way out.
void TForm_practicum::closeEvent(QCloseEvent* event)
{
    m_receiving.End();
    m_answers.End();
    m_verdicts.End();
    m_workbench.Registry.Labs.Empty(this);
    QMdiSubWindow::closeEvent(event);
}

void TForm_practicum::ReceiveLesson(TEndpoint from, std::uint16_t replyPort, std::string_view lesson)
{
    Tasks->ReceiveLesson(from, replyPort, lesson);
}

void TForm_practicum::NoteBit(int value)
{
    Tasks->Session().NoteBit(value);
}

void TForm_practicum::NoteChat(std::string_view message)
{
    Tasks->Session().NoteChat(message);
}

void TForm_practicum::ReceiveAnswer(TEndpoint from, const TAnswerReport& answer)
{
    const auto given = std::find_if(m_workbench.GivenLessons.begin(), m_workbench.GivenLessons.end(),
        [&](const TLesson& lesson) { return lesson.Id() == answer.LessonId; });
    if (given == m_workbench.GivenLessons.end() || given->Mode != TLessonMode::TestTeacher
        || answer.Task > static_cast<int>(given->Tasks.size()))
        return;
    std::map<std::uint32_t, TExamJudge>& judges = m_workbench.ExamJudges;
    auto judge = judges.find(answer.LessonId);
    // A lesson sent again with other tasks is judged afresh.
    if (judge != judges.end() && judge->second.Lesson().Tasks.size() != given->Tasks.size())
        judge = judges.erase(judge);
    if (judge == judges.end())
        judge = judges.emplace(answer.LessonId, TExamJudge(*given)).first;
    const auto task = static_cast<std::size_t>(answer.Task - 1);
    const TExamJudge::TJudgement judged = judge->second.Judge(answer.Name, task, answer.Answer, answer.Answer2);
    TVerdictReport verdict { answer.LessonId, answer.Task, TVerdictKind::Wrong, judged.Points, judged.Cost,
        judged.TriesLeft, answer.Name };
    if (judged.Spent)
        verdict.Verdict = TVerdictKind::Spent;
    else if (judged.Verdict == TVerdict::Right)
        verdict.Verdict = TVerdictKind::Right;
    else if (judged.Verdict == TVerdict::Unreadable)
        verdict.Verdict = TVerdictKind::Unreadable;
    m_workbench.Link.SendDatagramTo(from.Address, answer.ReplyPort, VerdictDatagram(verdict));
    if (verdict.Verdict == TVerdictKind::Right || verdict.Verdict == TVerdictKind::Wrong) {
        const TResultReport result { answer.LessonId, answer.Task, verdict.Verdict == TVerdictKind::Right,
            judged.Points, answer.Name, false };
        // To the classes that listen, as judged here: a claim over the link
        // for a test is refused there.
        m_workbench.Link.Receivers().Each<TResultReceiver>([&](TResultReceiver& receiver) {
            if (auto* classWindow = dynamic_cast<TForm_class*>(&receiver))
                classWindow->TakeJudged(from, result);
        });
    }
}

void TForm_practicum::ReceiveVerdict(TEndpoint, const TVerdictReport& verdict)
{
    Tasks->ReceiveVerdict(verdict);
}
