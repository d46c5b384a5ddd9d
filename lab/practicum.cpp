#include "lab/practicum.h"

#include "common/app_error.h"
#include "common/error_report.h"
#include "common/file_io.h"
#include "common/win1251.h"
#include "core/answer_hash.h"
#include "lab/file_choice.h"
#include "lab/practicum_texts.h"
#include "lab/shrinking_content.h"
#include "net/datagram_format.h"
#include "net/host_address.h"
#include "net/net_settings.h"
#include "net/netlink.h"
#include "windows/workbench.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <limits>

namespace {

constexpr QSize kOuterSize(780, 600);

template <typename TWidget> TWidget* Named(TWidget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A label that names its field for the keyboard and for assistive technology.
QLabel* Buddy(const QString& caption, QWidget* field)
{
    auto* label = new QLabel(caption);
    label->setBuddy(field);
    QString name = caption;
    name.remove(QLatin1Char('&'));
    field->setAccessibleName(name);
    return label;
}

// One line of UTF-8 text: line breaks would end the file's line.
std::string OneLine(const QString& text, int most)
{
    QString line = text.simplified();
    std::string bytes = line.toStdString();
    while (static_cast<int>(bytes.size()) > most) {
        line.chop(1);
        bytes = line.toStdString();
    }
    return bytes;
}

QString AddressText(TEndpoint endpoint)
{
    const TIPv4 a = endpoint.Address;
    return QStringLiteral("%1.%2.%3.%4").arg(a >> 24).arg((a >> 16) & 255).arg((a >> 8) & 255).arg(a & 255);
}

} // namespace

TForm_practicum::TForm_practicum(
    TWorkbench& workbench, const TNetSettings& settings, std::string student, QWidget* parent)
    : QMdiSubWindow(parent)
    , m_workbench(workbench)
    , m_settings(settings)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_practicum"));
    setWindowTitle(tr("Практикум"));
    m_session.SetStudent(std::move(student));
    m_draft.Salt = NewLessonSalt();

    auto* client = new QWidget;
    client->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    PageControl = Named(new QTabWidget, "PageControl");
    PageControl->addTab(CreateStudentPage(), tr("&Задачи"));
    PageControl->addTab(CreateTeacherPage(), tr("Для &учителя"));
    auto* layout = new QVBoxLayout(client);
    layout->addWidget(PageControl);
    SetShrinkingContent(*this, client);
    resize(kOuterSize);
    ShowTasks();
    ShowDraft();
    ShowKindFields();
    m_receiving = workbench.Link.Receivers().Add<TLessonReceiver>(*this);
}

TForm_practicum::~TForm_practicum() = default;

// Nothing received reaches a window on its way out.
void TForm_practicum::closeEvent(QCloseEvent* event)
{
    m_receiving.End();
    m_workbench.Registry.Labs.Empty(this);
    QMdiSubWindow::closeEvent(event);
}

QWidget* TForm_practicum::CreateStudentPage()
{
    auto* page = new QWidget;
    Label_lesson = Named(new QLabel, "Label_lesson");
    Label_lesson->setWordWrap(true);
    Button_open = Named(new QPushButton(tr("&Открыть практикум…")), "Button_open");
    ListBox_tasks = Named(new QListWidget, "ListBox_tasks");
    ListBox_tasks->setMinimumWidth(260);
    ListBox_tasks->setAccessibleName(tr("Задачи"));
    Label_kind = Named(new QLabel, "Label_kind");
    QFont bold = Label_kind->font();
    bold.setBold(true);
    Label_kind->setFont(bold);
    Label_text = Named(new QLabel, "Label_text");
    Label_text->setWordWrap(true);
    Label_text->setTextInteractionFlags(Qt::TextSelectableByMouse);

    Panel_cells = Named(new QWidget, "Panel_cells");
    auto* cellRow = new QHBoxLayout(Panel_cells);
    cellRow->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 9; ++i) {
        auto* cell = new QLabel;
        cell->setObjectName(i < 8 ? QStringLiteral("Label_r%1").arg(7 - i) : QStringLiteral("Label_input"));
        cell->setAlignment(Qt::AlignCenter);
        cell->setFixedSize(28, 28);
        cell->setFrameShape(QFrame::Box);
        cell->setToolTip(i < 8 ? tr("Ячейка %1").arg(7 - i) : tr("Входной бит"));
        cell->setAccessibleName(cell->toolTip());
        Label_cells[i] = cell;
        if (i == 0)
            cellRow->addWidget(new QLabel(tr("Регистр 7…0:")));
        if (i == 8) {
            cellRow->addSpacing(16);
            cellRow->addWidget(new QLabel(tr("вход:")));
        }
        cellRow->addWidget(cell);
    }
    cellRow->addStretch(1);

    Edit_answer1 = Named(new QLineEdit, "Edit_answer1");
    Edit_answer2 = Named(new QLineEdit, "Edit_answer2");
    Label_answer1 = Named(Buddy(tr("&Ответ"), Edit_answer1), "Label_answer1");
    Label_answer2 = Named(Buddy(tr("Следующий ре&гистр"), Edit_answer2), "Label_answer2");
    auto* answers = new QFormLayout;
    answers->addRow(Label_answer1, Edit_answer1);
    answers->addRow(Label_answer2, Edit_answer2);

    Button_check = Named(new QPushButton(tr("&Проверить")), "Button_check");
    Button_hint = Named(new QPushButton(tr("Под&сказка")), "Button_hint");
    Button_start = Named(new QPushButton(tr("&Начать")), "Button_start");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button_check);
    buttons->addWidget(Button_hint);
    buttons->addWidget(Button_start);
    buttons->addStretch(1);

    Label_hints = Named(new QLabel, "Label_hints");
    Label_hints->setWordWrap(true);
    Label_result = Named(new QLabel, "Label_result");
    Label_result->setWordWrap(true);
    Label_result->setFont(bold);
    Label_sent = Named(new QLabel, "Label_sent");
    Label_sent->setWordWrap(true);

    auto* task = new QVBoxLayout;
    task->addWidget(Label_kind);
    task->addWidget(Label_text);
    task->addWidget(Panel_cells);
    task->addLayout(answers);
    task->addLayout(buttons);
    task->addWidget(Label_hints);
    task->addWidget(Label_result);
    task->addWidget(Label_sent);
    task->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addWidget(Label_lesson, 1);
    top->addWidget(Button_open);
    auto* body = new QHBoxLayout;
    body->addWidget(ListBox_tasks);
    body->addLayout(task, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addLayout(body, 1);

    const auto guard = [this](void (TForm_practicum::*handler)()) {
        return [this, handler] { Guarded([this, handler] { (this->*handler)(); }); };
    };
    connect(Button_open, &QPushButton::clicked, this, guard(&TForm_practicum::Button_openClick));
    connect(Button_check, &QPushButton::clicked, this, guard(&TForm_practicum::Button_checkClick));
    connect(Button_hint, &QPushButton::clicked, this, guard(&TForm_practicum::Button_hintClick));
    connect(Button_start, &QPushButton::clicked, this, guard(&TForm_practicum::Button_startClick));
    connect(Edit_answer1, &QLineEdit::returnPressed, this, guard(&TForm_practicum::Button_checkClick));
    connect(Edit_answer2, &QLineEdit::returnPressed, this, guard(&TForm_practicum::Button_checkClick));
    connect(ListBox_tasks, &QListWidget::currentRowChanged, this, [this] {
        Label_result->clear();
        Label_sent->clear();
        Edit_answer1->clear();
        Edit_answer2->clear();
        ShowTask();
    });
    return page;
}

QWidget* TForm_practicum::CreateTeacherPage()
{
    auto* page = new QWidget;
    Edit_title = Named(new QLineEdit, "Edit_title");
    ListBox_draft = Named(new QListWidget, "ListBox_draft");
    ListBox_draft->setAccessibleName(tr("Задачи урока"));
    Button_add = Named(new QPushButton(tr("&Добавить задачу")), "Button_add");
    Button_remove = Named(new QPushButton(tr("Уд&алить задачу")), "Button_remove");

    ComboBox_kind = Named(new QComboBox, "ComboBox_kind");
    for (const TTaskKind kind : { TTaskKind::RegisterStep, TTaskKind::ByteByHand, TTaskKind::FindStart,
             TTaskKind::ReadChat, TTaskKind::FindLoss })
        ComboBox_kind->addItem(TaskKindTitle(kind), static_cast<int>(kind));
    SpinEdit_points = Named(new QSpinBox, "SpinEdit_points");
    SpinEdit_points->setRange(1, 100);
    SpinEdit_points->setValue(3);
    SpinEdit_seed = Named(new QSpinBox, "SpinEdit_seed");
    SpinEdit_seed->setRange(0, std::numeric_limits<int>::max());
    SpinEdit_seed->setValue(static_cast<int>(QRandomGenerator::global()->bounded(1000000)));
    CheckBox_each = Named(new QCheckBox(tr("Свой вариант у &каждого ученика")), "CheckBox_each");
    CheckBox_reverse = Named(new QCheckBox(tr("Обратно: от шифро&байта к символу")), "CheckBox_reverse");
    Edit_sentence = Named(new QLineEdit, "Edit_sentence");
    SpinEdit_start = Named(new QSpinBox, "SpinEdit_start");
    SpinEdit_start->setRange(0, 255);
    Edit_chat = Named(new QLineEdit, "Edit_chat");
    Edit_note = Named(new QLineEdit, "Edit_note");

    auto* form = new QFormLayout;
    form->addRow(Buddy(tr("&Вид"), ComboBox_kind), ComboBox_kind);
    form->addRow(Buddy(tr("&Баллы"), SpinEdit_points), SpinEdit_points);
    form->addRow(Buddy(tr("&Зерно"), SpinEdit_seed), SpinEdit_seed);
    form->addRow(QString(), CheckBox_each);
    form->addRow(QString(), CheckBox_reverse);
    form->addRow(Buddy(tr("Секретное &предложение"), Edit_sentence), Edit_sentence);
    form->addRow(Buddy(tr("Начальное зна&чение"), SpinEdit_start), SpinEdit_start);
    form->addRow(Buddy(tr("Строка &чата"), Edit_chat), Edit_chat);
    form->addRow(Buddy(tr("Поя&снение"), Edit_note), Edit_note);
    auto* newTask = new QGroupBox(tr(" Новая задача "));
    newTask->setLayout(form);

    Button_save = Named(new QPushButton(tr("Сохра&нить практикум…")), "Button_save");
    Button_send = Named(new QPushButton(tr("Отправить &классу")), "Button_send");
    Label_teacher = Named(new QLabel, "Label_teacher");
    Label_teacher->setWordWrap(true);

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(Buddy(tr("&Название"), Edit_title));
    titleRow->addWidget(Edit_title, 1);
    auto* listButtons = new QVBoxLayout;
    listButtons->addWidget(Button_add);
    listButtons->addWidget(Button_remove);
    listButtons->addStretch(1);
    auto* lists = new QHBoxLayout;
    lists->addWidget(ListBox_draft, 1);
    lists->addLayout(listButtons);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label_teacher, 1);
    bottom->addWidget(Button_save);
    bottom->addWidget(Button_send);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(titleRow);
    layout->addLayout(lists, 1);
    layout->addWidget(newTask);
    layout->addLayout(bottom);

    const auto guard = [this](void (TForm_practicum::*handler)()) {
        return [this, handler] { Guarded([this, handler] { (this->*handler)(); }); };
    };
    connect(Button_add, &QPushButton::clicked, this, guard(&TForm_practicum::Button_addClick));
    connect(Button_remove, &QPushButton::clicked, this, guard(&TForm_practicum::Button_removeClick));
    connect(Button_save, &QPushButton::clicked, this, guard(&TForm_practicum::Button_saveClick));
    connect(Button_send, &QPushButton::clicked, this, guard(&TForm_practicum::Button_sendClick));
    connect(ComboBox_kind, &QComboBox::currentIndexChanged, this, [this] { ShowKindFields(); });
    connect(ListBox_draft, &QListWidget::currentRowChanged, this,
        [this] { Button_remove->setEnabled(ListBox_draft->currentRow() >= 0); });
    return page;
}

void TForm_practicum::OpenLessonFile(const QString& path)
{
    const std::string text = ReadWholeFile(path);
    try {
        ShowLesson(ReadLesson(text), std::nullopt);
    } catch (const TLessonFileError& error) {
        throw TAppError(
            tr("Файл «%1» не принят: %2.").arg(QFileInfo(path).fileName(), LessonFaultText(error)));
    }
}

void TForm_practicum::ShowLesson(TLesson lesson, std::optional<TEndpoint> teacher)
{
    m_session.Load(std::move(lesson));
    m_teacher = teacher;
    ShowTasks();
    SelectTask(0);
}

void TForm_practicum::SelectTask(int task)
{
    ListBox_tasks->setCurrentRow(task);
}

int TForm_practicum::CurrentTask() const
{
    return ListBox_tasks->currentRow();
}

void TForm_practicum::ShowTasks()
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
        QString points;
        if (progress.Solved)
            points = tr("%n б.", nullptr, progress.Points);
        else
            points = tr("до %n б.", nullptr, PointsAfterHints(task.Spec.Points, progress.Hints));
        ListBox_tasks->addItem(QStringLiteral("%1. %2 — %3, %4")
                                   .arg(i + 1)
                                   .arg(TaskKindTitle(task.Spec.Kind), TaskStateText(progress), points));
    }
    Label_lesson->setText(tr("«%1»: решено %2 из %3, баллы %4 из %5")
                              .arg(LessonCaption(m_session.Lesson()))
                              .arg(m_session.SolvedCount())
                              .arg(m_session.TaskCount())
                              .arg(m_session.TotalPoints())
                              .arg(most));
    ListBox_tasks->setCurrentRow(std::min(current, ListBox_tasks->count() - 1));
    ShowTask();
}

void TForm_practicum::ShowTask()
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
    if (!any)
        return;
    const auto index = static_cast<std::size_t>(i);
    const TLessonTask& task = m_session.Lesson().Tasks[index];
    const TTaskProgress& progress = m_session.Progress(index);
    const std::uint32_t seed = m_session.SeedOf(index);
    Label_kind->setText(QStringLiteral("%1. %2").arg(i + 1).arg(TaskKindTitle(task.Spec.Kind)));
    Label_text->setText(TaskStatement(task, seed));
    QString answer = tr("&Ответ");
    switch (task.Spec.Kind) {
    case TTaskKind::RegisterStep: {
        const TRegisterStep step = RegisterStepOf(seed);
        for (int k = 0; k < 8; ++k)
            Label_cells[k]->setText(QString::number((step.Reg >> (7 - k)) & 1));
        Label_cells[8]->setText(QString::number(step.Input));
        Panel_cells->setVisible(true);
        Label_answer2->setVisible(true);
        Edit_answer2->setVisible(true);
        answer = tr("Выходной &бит");
        break;
    }
    case TTaskKind::ByteByHand:
        answer = task.Spec.Reverse ? tr("&Символ") : tr("&Шифробайт");
        break;
    case TTaskKind::FindStart:
        answer = tr("Начальное &значение");
        break;
    case TTaskKind::ReadChat:
        answer = tr("&Открытый текст");
        break;
    case TTaskKind::FindLoss:
        answer = tr("Номер &бита");
        Button_start->setVisible(true);
        break;
    }
    Label_answer1->setText(answer);
    Edit_answer1->setAccessibleName(QString(answer).remove(QLatin1Char('&')));
    QStringList hints;
    for (int n = 1; n <= progress.Hints; ++n)
        hints << tr("Подсказка %1: %2").arg(n).arg(HintText(task, seed, n));
    Label_hints->setText(hints.join(QLatin1Char('\n')));
    Button_check->setEnabled(!progress.Solved);
    Edit_answer1->setEnabled(!progress.Solved);
    Edit_answer2->setEnabled(!progress.Solved);
    Button_hint->setEnabled(!progress.Solved && progress.Hints < kHintsPerTask);
    Button_hint->setText(
        progress.Hints < kHintsPerTask ? tr("Под&сказка (−1 балл)") : tr("Под&сказок больше нет"));
}

void TForm_practicum::Button_openClick()
{
    const QString path = ChooseFileToOpen(
        this, tr("Открыть практикум"), QString(), tr("Практикумы (*.practicum);;Все файлы (*)"));
    if (!path.isEmpty())
        OpenLessonFile(path);
}

void TForm_practicum::Button_checkClick()
{
    const int i = CurrentTask();
    if (!m_session.HasLesson() || i < 0)
        return;
    const auto index = static_cast<std::size_t>(i);
    const TTaskKind kind = m_session.Lesson().Tasks[index].Spec.Kind;
    const TVerdict verdict
        = m_session.Check(index, ToWin1251(Edit_answer1->text()), ToWin1251(Edit_answer2->text()));
    ShowTasks();
    Label_result->setText(VerdictText(kind, verdict));
    if (verdict == TVerdict::Unreadable)
        Label_sent->clear();
    else
        SendResult(index);
}

void TForm_practicum::Button_hintClick()
{
    const int i = CurrentTask();
    if (i >= 0 && m_session.HasLesson() && m_session.TakeHint(static_cast<std::size_t>(i)))
        ShowTasks();
}

void TForm_practicum::Button_startClick()
{
    const int i = CurrentTask();
    if (i < 0 || !m_session.HasLesson())
        return;
    const TLossTask loss = LossOf(m_session.SeedOf(static_cast<std::size_t>(i)));
    m_workbench.Link.BitStage().Faults().ArmLossAfter(loss.Position);
    Label_result->setText(tr("Канал потеряет один бит следующего байта."));
}

std::optional<TEndpoint> TForm_practicum::Teacher() const
{
    if (m_teacher)
        return m_teacher;
    std::string host = m_settings.Teacher;
    if (host.empty())
        return std::nullopt;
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

void TForm_practicum::SendResult(std::size_t task)
{
    try {
        const std::optional<TEndpoint> teacher = Teacher();
        if (!teacher) {
            Label_sent->setText(tr("Адрес учителя не известен: результат не отправлен."));
            return;
        }
        m_workbench.Link.SendDatagramTo(
            teacher->Address, teacher->Port, ResultDatagram(m_session.ReportOf(task)));
        Label_sent->setText(tr("Результат отправлен учителю (%1).").arg(AddressText(*teacher)));
    } catch (const TAppError& error) {
        Label_sent->setText(tr("Результат не отправлен: %1").arg(error.Message()));
    } catch (const std::exception& error) {
        Label_sent->setText(tr("Результат не отправлен: %1").arg(QString::fromLocal8Bit(error.what())));
    }
}

void TForm_practicum::ReceiveLesson(TEndpoint from, std::uint16_t replyPort, std::string_view text)
{
    const TEndpoint teacher { from.Address, replyPort };
    try {
        TLesson lesson = ReadLesson(text);
        if (m_session.HasLesson() && lesson.Id() == m_session.Lesson().Id()) {
            m_teacher = teacher; // sent again for those who came late
            return;
        }
        ShowLesson(std::move(lesson), teacher);
        Label_sent->setText(tr("Практикум получен от %1.").arg(AddressText(from)));
    } catch (const TLessonFileError& error) {
        Label_sent->setText(
            tr("От %1 пришёл негодный практикум: %2.").arg(AddressText(from), LessonFaultText(error)));
    }
}

void TForm_practicum::NoteBit(int value)
{
    m_session.NoteBit(value);
}

void TForm_practicum::NoteChat(std::string_view message)
{
    m_session.NoteChat(message);
}

void TForm_practicum::ShowKindFields()
{
    const auto kind = static_cast<TTaskKind>(ComboBox_kind->currentData().toInt());
    const bool seeded
        = kind == TTaskKind::RegisterStep || kind == TTaskKind::ByteByHand || kind == TTaskKind::FindLoss;
    SpinEdit_seed->setEnabled(seeded);
    CheckBox_each->setEnabled(seeded);
    CheckBox_reverse->setEnabled(kind == TTaskKind::ByteByHand);
    Edit_sentence->setEnabled(kind == TTaskKind::FindStart);
    SpinEdit_start->setEnabled(kind == TTaskKind::FindStart);
    Edit_chat->setEnabled(kind == TTaskKind::ReadChat);
}

void TForm_practicum::Button_addClick()
{
    if (m_draft.Tasks.size() >= kMaxLessonTasks)
        throw TAppError(tr("В практикуме не больше %1 задач.").arg(kMaxLessonTasks));
    TLessonTask task;
    TTaskSpec& spec = task.Spec;
    spec.Kind = static_cast<TTaskKind>(ComboBox_kind->currentData().toInt());
    spec.Points = SpinEdit_points->value();
    task.Note = OneLine(Edit_note->text(), static_cast<int>(kMaxLessonText));
    int start = -1;
    switch (spec.Kind) {
    case TTaskKind::RegisterStep:
    case TTaskKind::ByteByHand:
    case TTaskKind::FindLoss:
        spec.Seed = static_cast<std::uint32_t>(SpinEdit_seed->value());
        spec.EachStudent = CheckBox_each->isChecked();
        spec.Reverse = spec.Kind == TTaskKind::ByteByHand && CheckBox_reverse->isChecked();
        // The next task of a kind gets other values unless the teacher wants the same.
        SpinEdit_seed->setValue(static_cast<int>(QRandomGenerator::global()->bounded(1000000)));
        break;
    case TTaskKind::FindStart: {
        const std::string sentence = ToWin1251(Edit_sentence->text());
        if (sentence.empty() || sentence.size() > 1000)
            throw TAppError(tr("Введите секретное предложение (до 1000 символов)."));
        spec.Length = sentence.size();
        spec.AnswerHash = AnswerHash(m_draft.Salt, sentence);
        start = SpinEdit_start->value();
        Edit_sentence->clear();
        break;
    }
    case TTaskKind::ReadChat: {
        const std::string line = NormalizedChatAnswer(ToWin1251(Edit_chat->text()));
        if (line.empty())
            throw TAppError(tr("Введите строку чата."));
        spec.AnswerHash = AnswerHash(m_draft.Salt, line);
        Edit_chat->clear();
        break;
    }
    }
    m_draft.Tasks.push_back(std::move(task));
    m_draftStarts.push_back(start);
    ShowDraft();
    ListBox_draft->setCurrentRow(ListBox_draft->count() - 1);
}

void TForm_practicum::Button_removeClick()
{
    const int i = ListBox_draft->currentRow();
    if (i < 0)
        return;
    m_draft.Tasks.erase(m_draft.Tasks.begin() + i);
    m_draftStarts.erase(m_draftStarts.begin() + i);
    ShowDraft();
}

void TForm_practicum::ShowDraft()
{
    ListBox_draft->clear();
    for (std::size_t i = 0; i < m_draft.Tasks.size(); ++i) {
        const TTaskSpec& spec = m_draft.Tasks[i].Spec;
        QString line = QStringLiteral("%1. %2, %3")
                           .arg(i + 1)
                           .arg(TaskKindTitle(spec.Kind))
                           .arg(tr("%n б.", nullptr, spec.Points));
        if (spec.Kind == TTaskKind::FindStart)
            line += tr(" — отправьте скремблером с начальным значением %1 (в файл оно не попадает)")
                        .arg(m_draftStarts[i]);
        else if (spec.Kind != TTaskKind::ReadChat)
            line += tr(", зерно %1").arg(spec.Seed);
        ListBox_draft->addItem(line);
    }
    Button_remove->setEnabled(ListBox_draft->currentRow() >= 0);
    const bool any = !m_draft.Tasks.empty();
    Button_save->setEnabled(any);
    Button_send->setEnabled(any);
}

TLesson TForm_practicum::DraftToSave() const
{
    TLesson lesson = m_draft;
    lesson.Title = OneLine(Edit_title->text(), static_cast<int>(kMaxLessonText));
    return lesson;
}

void TForm_practicum::SaveDraft(const QString& path)
{
    WriteFileAtomic(path, WriteLesson(DraftToSave()));
    Label_teacher->setText(tr("Практикум сохранён: %1").arg(QFileInfo(path).fileName()));
}

void TForm_practicum::SendDraft()
{
    const std::string text = WriteLesson(DraftToSave());
    if (text.size() > kMaxLessonBytes)
        throw TAppError(
            tr("Практикум занимает %1 байт, а в одну датаграмму входит не больше %2. Сократите его.")
                .arg(text.size())
                .arg(kMaxLessonBytes));
    m_workbench.Link.SendDatagram(
        LessonDatagram(static_cast<std::uint16_t>(m_workbench.Link.ServicePort()), text));
    Label_teacher->setText(tr("Практикум отправлен классу."));
}

void TForm_practicum::Button_saveClick()
{
    QString path = ChooseFileToSave(this, tr("Сохранить практикум"),
        tr("урок") + QStringLiteral(".practicum"), tr("Практикумы (*.practicum)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".practicum")))
        path += QStringLiteral(".practicum");
    SaveDraft(path);
}

void TForm_practicum::Button_sendClick()
{
    SendDraft();
}
