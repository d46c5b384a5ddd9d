#include "lab/practicum_student_page.h"

#include "common/app_error.h"
#include "common/error_report.h"
#include "common/file_io.h"
#include "common/win1251.h"
#include "lab/file_choice.h"
#include "lab/practicum_texts.h"
#include "net/datagram_format.h"
#include "net/host_address.h"
#include "net/net_settings.h"
#include "net/netlink.h"
#include "windows/accessibility.h"
#include "windows/workbench.h"

#include <QFileInfo>
#include <QMessageBox>
#include <memory>
#include <utility>

namespace {

QString AddressText(TEndpoint endpoint)
{
    return DottedQuad(endpoint.Address);
}

} // namespace

TPracticumStudentPage::TPracticumStudentPage(
    TWorkbench& workbench, const TNetSettings& settings, std::string student, QWidget* parent)
    : QWidget(parent)
    , m_workbench(workbench)
    , m_settings(settings)
{
    setupUi(this);
    m_session.SetStudent(std::move(student));
    QLabel* const cells[9]
        = { Label_r7, Label_r6, Label_r5, Label_r4, Label_r3, Label_r2, Label_r1, Label_r0, Label_input };
    for (int i = 0; i < 9; ++i) {
        Label_cells[i] = cells[i];
        cells[i]->setToolTip(i < 8 ? tr("Ячейка %1").arg(7 - i) : tr("Входной бит"));
        cells[i]->setAccessibleName(cells[i]->toolTip());
    }
    NameByLabel(Label_answer2, Edit_answer2);

    const auto guard = [this](void (TPracticumStudentPage::*handler)()) {
        return [this, handler] { Guarded([this, handler] { (this->*handler)(); }); };
    };
    connect(Button_open, &QPushButton::clicked, this, guard(&TPracticumStudentPage::Button_openClick));
    connect(Button_check, &QPushButton::clicked, this, guard(&TPracticumStudentPage::Button_checkClick));
    connect(Button_hint, &QPushButton::clicked, this, guard(&TPracticumStudentPage::Button_hintClick));
    connect(Button_start, &QPushButton::clicked, this, guard(&TPracticumStudentPage::Button_startClick));
    connect(Edit_answer1, &QLineEdit::returnPressed, this, guard(&TPracticumStudentPage::Button_checkClick));
    connect(Edit_answer2, &QLineEdit::returnPressed, this, guard(&TPracticumStudentPage::Button_checkClick));
    m_verdictWait.setSingleShot(true);
    m_verdictWait.setInterval(kVerdictWaitMs);
    connect(&m_verdictWait, &QTimer::timeout, this, [this] { NoVerdict(); });
    connect(ListBox_tasks, &QListWidget::currentRowChanged, this, [this] {
        EndSendingToSelf();
        Label_result->clear();
        Label_sent->clear();
        Edit_answer1->clear();
        Edit_answer2->clear();
        ShowTask();
    });
    ShowTasks();
}

void TPracticumStudentPage::OpenLessonFile(const QString& path)
{
    const std::string text = ReadWholeFile(path);
    try {
        TLesson lesson = ReadLesson(text);
        if (IsTest(lesson))
            throw TAppError(tr("«%1» — зачёт: его задачи ученики получают по сети от копии учителя, "
                               "которая и проверяет ответы.")
                                .arg(QFileInfo(path).fileName()));
        ShowLesson(std::move(lesson), std::nullopt);
    } catch (const TLessonFileError& error) {
        throw TAppError(
            tr("Файл «%1» не принят: %2.").arg(QFileInfo(path).fileName(), LessonFaultText(error)));
    }
}

TPracticumStudentPage::~TPracticumStudentPage()
{
    EndSendingToSelf();
}

void TPracticumStudentPage::EndSendingToSelf()
{
    if (std::exchange(m_toSelf, false))
        m_workbench.Link.SendToSelf(false);
}

void TPracticumStudentPage::ShowLesson(TLesson lesson, std::optional<TEndpoint> teacher)
{
    EndSendingToSelf();
    m_pending.reset();
    m_verdictWait.stop();
    m_session.Load(std::move(lesson));
    m_teacher = teacher;
    ShowTasks();
    SelectTask(0);
}

void TPracticumStudentPage::SelectTask(int task)
{
    ListBox_tasks->setCurrentRow(task);
}

int TPracticumStudentPage::CurrentTask() const
{
    return ListBox_tasks->currentRow();
}

void TPracticumStudentPage::ShowTasks()
{
    const QSignalBlocker blocker(ListBox_tasks);
    const int current = ListBox_tasks->currentRow();
    ListBox_tasks->clear();
    if (!m_session.HasLesson()) {
        Label_lesson->setText(tr("Откройте практикум или дождитесь его от учителя."));
        ShowTask();
        return;
    }
    int most = 0;
    for (std::size_t i = 0; i < m_session.TaskCount(); ++i) {
        const TLessonTask& task = m_session.Lesson().Tasks[i];
        const TTaskProgress& progress = m_session.Progress(i);
        most += task.Spec.Points;
        const QString points = progress.Solved ? tr("%n б.", nullptr, progress.Points)
                                               : tr("до %n б.", nullptr, m_session.WorthNow(i));
        ListBox_tasks->addItem(QStringLiteral("%1. %2 — %3, %4")
                                   .arg(i + 1)
                                   .arg(TaskKindTitle(task.Spec.Kind), TaskStateText(progress), points));
    }
    Label_lesson->setText((m_session.IsTestLesson() ? tr("Зачёт «%1»: решено %2 из %3, баллы %4 из %5")
                                                    : tr("«%1»: решено %2 из %3, баллы %4 из %5"))
                              .arg(LessonCaption(m_session.Lesson()))
                              .arg(m_session.SolvedCount())
                              .arg(m_session.TaskCount())
                              .arg(m_session.TotalPoints())
                              .arg(most));
    ListBox_tasks->setCurrentRow(std::min(current, ListBox_tasks->count() - 1));
    ShowTask();
}

void TPracticumStudentPage::ShowTask()
{
    const int i = ListBox_tasks->currentRow();
    const bool any = m_session.HasLesson() && i >= 0;
    for (QWidget* widget : std::initializer_list<QWidget*> {
             Label_answer1, Edit_answer1, Button_check, Button_hint, Label_kind, Label_text })
        widget->setVisible(any);
    Panel_cells->setVisible(false);
    Label_answer2->setVisible(false);
    Edit_answer2->setVisible(false);
    Button_start->setVisible(false);
    Label_hints->clear();
    Label_tries->clear();
    if (!any)
        return;
    const auto index = static_cast<std::size_t>(i);
    const TLessonTask& task = m_session.Lesson().Tasks[index];
    const TTaskKindTexts& texts = TaskKindTexts(task.Spec.Kind);
    const TTaskProgress& progress = m_session.Progress(index);
    const std::uint32_t seed = m_session.SeedOf(index);
    Label_kind->setText(QStringLiteral("%1. %2").arg(i + 1).arg(TaskKindTitle(task.Spec.Kind)));
    Label_text->setText(TaskStatement(task, seed));
    switch (texts.Panel) {
    case TTaskPanel::None:
        break;
    case TTaskPanel::RegisterCells: {
        const TRegisterStep step = RegisterStepOf(seed);
        for (int k = 0; k < 8; ++k)
            Label_cells[k]->setText(QString::number((step.Reg >> (7 - k)) & 1));
        Label_cells[8]->setText(QString::number(step.Input));
        // A screen reader says a named label's name alone: the bit goes in it.
        for (QLabel* cell : Label_cells)
            cell->setAccessibleName(QStringLiteral("%1: %2").arg(cell->toolTip(), cell->text()));
        Panel_cells->setVisible(true);
        break;
    }
    case TTaskPanel::LossStart:
        Button_start->setVisible(true);
        break;
    }
    Label_answer1->setText(AnswerCaption(task.Spec));
    NameByLabel(Label_answer1, Edit_answer1);
    if (texts.Answer2) {
        Label_answer2->setText(QCoreApplication::translate("Practicum", texts.Answer2));
        NameByLabel(Label_answer2, Edit_answer2);
        Label_answer2->setVisible(true);
        Edit_answer2->setVisible(true);
    }
    QStringList hints;
    for (int n = 1; n <= progress.Hints; ++n)
        hints << tr("Подсказка %1: %2").arg(n).arg(HintText(task, seed, n));
    Label_hints->setText(hints.join(QLatin1Char('\n')));
    const int triesLeft = m_session.TriesLeft(index);
    QStringList terms;
    if (triesLeft >= 0 && !progress.Solved)
        terms << tr("Осталось попыток: %1.").arg(triesLeft);
    if (task.Spec.WrongCost > 0 && !progress.Solved)
        terms << tr("Неверный ответ стоит %n б.", nullptr, task.Spec.WrongCost);
    Label_tries->setText(terms.join(QLatin1Char(' ')));
    const bool open = !progress.Solved && triesLeft != 0;
    Button_check->setEnabled(open);
    Edit_answer1->setEnabled(open);
    Edit_answer2->setEnabled(open);
    Button_hint->setEnabled(open && progress.Hints < kHintsPerTask);
    // A test's points are the teacher's count, which knows no hints.
    Button_hint->setVisible(!m_session.IsTestLesson());
    Button_hint->setText(
        progress.Hints < kHintsPerTask ? tr("&Подсказка (−1 балл)") : tr("&Подсказок больше нет"));
}

void TPracticumStudentPage::Button_openClick()
{
    const QString path = ChooseFileToOpen(
        this, tr("Открыть практикум"), QString(), tr("Практикумы (*.practicum);;Все файлы (*)"));
    if (!path.isEmpty())
        OpenLessonFile(path);
}

void TPracticumStudentPage::Button_checkClick()
{
    const int i = CurrentTask();
    if (!m_session.HasLesson() || i < 0)
        return;
    const auto index = static_cast<std::size_t>(i);
    if (m_session.TriesLeft(index) == 0)
        return;
    if (m_session.IsTestLesson()) {
        SendAnswer(index);
        return;
    }
    const TTaskKind kind = m_session.Lesson().Tasks[index].Spec.Kind;
    const TVerdict verdict
        = m_session.Check(index, ToWin1251(Edit_answer1->text()), ToWin1251(Edit_answer2->text()));
    if (verdict != TVerdict::Unreadable)
        EndSendingToSelf();
    ShowTasks();
    Label_result->setText(VerdictText(kind, verdict));
    if (verdict == TVerdict::Unreadable)
        Label_sent->clear();
    else
        SendResult(index);
}

void TPracticumStudentPage::Button_hintClick()
{
    const int i = CurrentTask();
    if (i >= 0 && m_session.HasLesson() && m_session.TakeHint(static_cast<std::size_t>(i)))
        ShowTasks();
}

void TPracticumStudentPage::Button_startClick()
{
    const int i = CurrentTask();
    if (i < 0 || !m_session.HasLesson())
        return;
    const TLossTask loss = LossOf(m_session.SeedOf(static_cast<std::size_t>(i)));
    m_workbench.Link.BitStage().Faults().ArmLossAfter(loss.Position);
    // The task's bits are the student's own: to his own copy, never to the
    // group, until the task is checked or left.
    m_workbench.Link.SendToSelf(true);
    m_toSelf = true;
    Label_result->setText(tr("Канал потеряет один бит следующего байта."));
}

// Teacher= of net.cfg, where set, wins over the port a lesson names: a
// lesson from anyone must not send the results elsewhere.
std::optional<TEndpoint> TPracticumStudentPage::Teacher() const
{
    std::string host = m_settings.Teacher;
    if (host.empty())
        return m_teacher;
    int port = m_settings.HostPort;
    if (const std::size_t colon = host.rfind(':'); colon != std::string::npos) {
        bool ok = false;
        port = QString::fromStdString(host.substr(colon + 1)).toInt(&ok);
        if (!ok || port < 0 || port > 65535)
            throw TAppError(tr("В net.cfg ключ Teacher: неверный порт."));
        host.resize(colon);
    }
    return TEndpoint { ResolveHost(host), static_cast<std::uint16_t>(port) };
}

void TPracticumStudentPage::SendResult(std::size_t task)
{
    try {
        const std::optional<TEndpoint> teacher = Teacher();
        if (!teacher) {
            Label_sent->setText(tr("Адрес учителя не известен: результат не отправлен."));
            return;
        }
        if (!m_signer)
            m_signer = std::make_unique<TResultSigner>(StudentKeyPath());
        m_workbench.Link.SendDatagramTo(
            teacher->Address, teacher->Port, m_signer->Signed(ResultDatagram(m_session.ReportOf(task))));
        Label_sent->setText(tr("Результат отправлен учителю (%1).").arg(AddressText(*teacher)));
    } catch (const TAppError& error) {
        Label_sent->setText(tr("Результат не отправлен: %1").arg(error.Message()));
    } catch (const std::exception& error) {
        Label_sent->setText(tr("Результат не отправлен: %1").arg(QString::fromLocal8Bit(error.what())));
    }
}

void TPracticumStudentPage::SendAnswer(std::size_t task)
{
    m_pending = m_session.AnswerToSend(task, static_cast<std::uint16_t>(m_workbench.Link.ServicePort()),
        ToWin1251(Edit_answer1->text()), ToWin1251(Edit_answer2->text()));
    Label_result->clear();
    try {
        const std::optional<TEndpoint> teacher = Teacher();
        if (!teacher) {
            Label_sent->setText(tr("Адрес учителя не известен: ответ сохранён и не отправлен."));
            return;
        }
        m_workbench.Link.SendDatagramTo(teacher->Address, teacher->Port, AnswerDatagram(*m_pending));
        Label_sent->setText(tr("Ответ отправлен учителю (%1), ждём проверки.").arg(AddressText(*teacher)));
        m_verdictWait.start();
    } catch (const TAppError& error) {
        Label_sent->setText(tr("Ответ не отправлен и сохранён: %1").arg(error.Message()));
    } catch (const std::exception& error) {
        Label_sent->setText(tr("Ответ не отправлен и сохранён: %1").arg(QString::fromLocal8Bit(error.what())));
    }
}

void TPracticumStudentPage::NoVerdict()
{
    if (m_pending)
        Label_sent->setText(tr("Учитель не ответил: ответ сохранён. Нажмите «Проверить», чтобы отправить его снова."));
}

void TPracticumStudentPage::ReceiveVerdict(const TVerdictReport& verdict)
{
    if (!m_session.IsTestLesson() || verdict.LessonId != m_session.Lesson().Id()
        || verdict.Name != m_session.Student() || !m_pending || m_pending->Task != verdict.Task)
        return;
    const auto index = static_cast<std::size_t>(verdict.Task - 1);
    m_pending.reset();
    m_verdictWait.stop();
    m_session.ApplyVerdict(index, verdict);
    ShowTasks();
    if (CurrentTask() != static_cast<int>(index))
        return;
    switch (verdict.Verdict) {
    case TVerdictKind::Right:
        Label_result->setText(tr("Верно. Задача приносит баллов: %1.").arg(verdict.Points));
        break;
    case TVerdictKind::Wrong:
        Label_result->setText(tr("Неверно. Ответ стоил баллов: %1.").arg(verdict.Cost));
        break;
    case TVerdictKind::Unreadable:
        Label_result->setText(tr("Учитель не смог прочесть ответ: проверьте, в том ли он виде."));
        break;
    case TVerdictKind::Spent:
        Label_result->setText(tr("Попыток больше нет: ответ не проверен."));
        break;
    }
    Label_sent->setText(tr("Проверено учителем."));
}

void TPracticumStudentPage::ReceiveLesson(TEndpoint from, std::uint16_t replyPort, std::string_view text)
{
    const TEndpoint teacher { from.Address, replyPort };
    try {
        TLesson lesson = ReadLesson(text);
        if (m_session.HasLesson() && lesson.Id() == m_session.Lesson().Id()) {
            m_teacher = teacher; // sent again for those who came late
            return;
        }
        // Unsigned, anyone may send a lesson: one from a new address replaces
        // the student's only when he says so.
        if (m_session.HasLesson() && m_settings.TrustKey.empty() && (!m_teacher || m_teacher->Address != from.Address)) {
            AskToReplace(std::move(lesson), teacher);
            return;
        }
        ShowLesson(std::move(lesson), teacher);
        Label_sent->setText(tr("Практикум получен от %1.").arg(AddressText(from)));
    } catch (const TLessonFileError& error) {
        Label_sent->setText(
            tr("От %1 пришёл негодный практикум: %2.").arg(AddressText(from), LessonFaultText(error)));
    }
}

void TPracticumStudentPage::AskToReplace(TLesson lesson, TEndpoint teacher)
{
    delete m_ask.data();
    m_ask = new QMessageBox(QMessageBox::Question, tr("Практикум"),
        tr("С адреса %1 пришёл другой практикум, «%2». Заменить им текущий, «%3»? Сделанное в текущем пропадёт.")
            .arg(AddressText(teacher), LessonCaption(lesson), LessonCaption(m_session.Lesson())),
        QMessageBox::Yes | QMessageBox::No, this);
    m_ask->setAttribute(Qt::WA_DeleteOnClose);
    m_ask->setDefaultButton(QMessageBox::No);
    auto pending = std::make_shared<TLesson>(std::move(lesson));
    connect(m_ask, &QMessageBox::buttonClicked, this, [this, pending, teacher](QAbstractButton* button) {
        if (m_ask && m_ask->standardButton(button) == QMessageBox::Yes) {
            ShowLesson(std::move(*pending), teacher);
            Label_sent->setText(tr("Практикум получен от %1.").arg(AddressText(teacher)));
        } else {
            Label_sent->setText(tr("Практикум от %1 не принят.").arg(AddressText(teacher)));
        }
    });
    Label_sent->setText(tr("Практикум от %1 ждёт ответа, заменить ли им текущий.").arg(AddressText(teacher)));
    m_ask->open();
}
