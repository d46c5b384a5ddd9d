#include "lab/practicum_composer.h"

#include "common/app_error.h"
#include "common/error_report.h"
#include "common/file_io.h"
#include "common/win1251.h"
#include "core/answer_hash.h"
#include "core/task_kinds.h"
#include "lab/file_choice.h"
#include "lab/task_kind_texts.h"
#include "net/datagram_format.h"
#include "net/netlink.h"
#include "windows/accessibility.h"
#include "windows/workbench.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>

namespace {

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

int NewSeed()
{
    return static_cast<int>(QRandomGenerator::global()->bounded(1000000));
}

} // namespace

TPracticumComposer::TPracticumComposer(TWorkbench& workbench, QWidget* parent)
    : QWidget(parent)
    , m_workbench(workbench)
{
    setupUi(this);
    m_draft.Salt = NewLessonSalt();
    for (const TTaskKindRow& row : TaskKindRows())
        ComboBox_kind->addItem(TaskKindTitle(row.Kind), static_cast<int>(row.Kind));
    SpinEdit_seed->setValue(NewSeed());
    for (const auto& [label, field] : std::initializer_list<std::pair<QLabel*, QWidget*>> {
             { Label_title, Edit_title }, { Label_kind, ComboBox_kind }, { Label_points, SpinEdit_points },
             { Label_tries, SpinEdit_tries }, { Label_wrong_cost, SpinEdit_wrong_cost },
             { Label_seed, SpinEdit_seed }, { Label_sentence, Edit_sentence }, { Label_start, SpinEdit_start },
             { Label_chat, Edit_chat }, { Label_note, Edit_note } })
        NameByLabel(label, field);

    const auto guard = [this](void (TPracticumComposer::*handler)()) {
        return [this, handler] { Guarded([this, handler] { (this->*handler)(); }); };
    };
    connect(Button_add, &QPushButton::clicked, this, guard(&TPracticumComposer::Button_addClick));
    connect(Button_remove, &QPushButton::clicked, this, guard(&TPracticumComposer::Button_removeClick));
    connect(Button_save, &QPushButton::clicked, this, guard(&TPracticumComposer::Button_saveClick));
    connect(Button_send, &QPushButton::clicked, this, guard(&TPracticumComposer::Button_sendClick));
    connect(ComboBox_kind, &QComboBox::currentIndexChanged, this, [this] { ShowKindFields(); });
    connect(CheckBox_test, &QCheckBox::toggled, this, [this](bool test) { Guarded([this, test] { SetTest(test); }); });
    connect(ListBox_draft, &QListWidget::currentRowChanged, this,
        [this] { Button_remove->setEnabled(ListBox_draft->currentRow() >= 0); });
    ShowDraft();
    ShowKindFields();
}

void TPracticumComposer::ShowKindFields()
{
    const TTaskKindRow& row = TaskKindRow(static_cast<TTaskKind>(ComboBox_kind->currentData().toInt()));
    const bool seeded = row.Source == TTaskSource::Seed;
    SpinEdit_seed->setEnabled(seeded);
    CheckBox_each->setEnabled(seeded);
    CheckBox_reverse->setEnabled(row.HasReverse);
    Edit_sentence->setEnabled(row.Source == TTaskSource::Sentence);
    SpinEdit_start->setEnabled(row.Source == TTaskSource::Sentence);
    Edit_chat->setEnabled(row.Source == TTaskSource::ChatLine);
}

void TPracticumComposer::SetTest(bool test)
{
    if (test) {
        for (const TLessonTask& task : m_draft.Tasks)
            if (!TaskKindRow(task.Spec.Kind).InTest) {
                const QSignalBlocker blocker(CheckBox_test);
                CheckBox_test->setChecked(false);
                throw TAppError(NotInTestText(task.Spec.Kind));
            }
    }
    CheckBox_test->setChecked(test);
    m_draft.Mode = test ? TLessonMode::TestTeacher : TLessonMode::Practice;
}

QString TPracticumComposer::NotInTestText(TTaskKind kind)
{
    return tr("Задачу «%1» зачёт не держит: её проверяет копия ученика на том, что она приняла или "
              "сделала сама. Уберите её или оставьте практикум самопроверкой.")
        .arg(TaskKindTitle(kind));
}

void TPracticumComposer::Button_addClick()
{
    if (m_draft.Tasks.size() >= kMaxLessonTasks)
        throw TAppError(tr("В практикуме не больше %1 задач.").arg(kMaxLessonTasks));
    TLessonTask task;
    TTaskSpec& spec = task.Spec;
    spec.Kind = static_cast<TTaskKind>(ComboBox_kind->currentData().toInt());
    const TTaskKindRow& row = TaskKindRow(spec.Kind);
    if (IsTest(m_draft) && !row.InTest)
        throw TAppError(NotInTestText(spec.Kind));
    spec.Points = SpinEdit_points->value();
    spec.Tries = SpinEdit_tries->value();
    spec.WrongCost = SpinEdit_wrong_cost->value();
    task.Note = OneLine(Edit_note->text(), static_cast<int>(kMaxLessonText));
    spec.Reverse = row.HasReverse && CheckBox_reverse->isChecked();
    int start = -1;
    switch (row.Source) {
    case TTaskSource::Seed:
        spec.Seed = static_cast<std::uint32_t>(SpinEdit_seed->value());
        spec.EachStudent = CheckBox_each->isChecked();
        // The next task of a kind gets other values unless the teacher wants the same.
        SpinEdit_seed->setValue(NewSeed());
        break;
    case TTaskSource::Sentence: {
        const std::string sentence = ToWin1251(Edit_sentence->text());
        if (sentence.empty() || sentence.size() > 1000)
            throw TAppError(tr("Введите секретное предложение (до 1000 символов)."));
        spec.Length = sentence.size();
        spec.AnswerHash = AnswerHash(m_draft.Salt, sentence);
        start = SpinEdit_start->value();
        Edit_sentence->clear();
        break;
    }
    case TTaskSource::ChatLine: {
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

void TPracticumComposer::Button_removeClick()
{
    const int i = ListBox_draft->currentRow();
    if (i < 0)
        return;
    m_draft.Tasks.erase(m_draft.Tasks.begin() + i);
    m_draftStarts.erase(m_draftStarts.begin() + i);
    ShowDraft();
}

void TPracticumComposer::ShowDraft()
{
    ListBox_draft->clear();
    for (std::size_t i = 0; i < m_draft.Tasks.size(); ++i) {
        const TTaskSpec& spec = m_draft.Tasks[i].Spec;
        QString line = QStringLiteral("%1. %2, %3")
                           .arg(i + 1)
                           .arg(TaskKindTitle(spec.Kind))
                           .arg(tr("%n б.", nullptr, spec.Points));
        switch (TaskKindRow(spec.Kind).Source) {
        case TTaskSource::Seed:
            line += tr(", зерно %1").arg(spec.Seed);
            break;
        case TTaskSource::Sentence:
            line += tr(" — отправьте скремблером с начальным значением %1 (в файл оно не попадает)")
                        .arg(m_draftStarts[i]);
            break;
        case TTaskSource::ChatLine:
            break;
        }
        ListBox_draft->addItem(line);
    }
    Button_remove->setEnabled(ListBox_draft->currentRow() >= 0);
    const bool any = !m_draft.Tasks.empty();
    Button_save->setEnabled(any);
    Button_send->setEnabled(any);
}

TLesson TPracticumComposer::DraftToSave() const
{
    TLesson lesson = m_draft;
    lesson.Title = OneLine(Edit_title->text(), static_cast<int>(kMaxLessonText));
    return lesson;
}

void TPracticumComposer::SaveDraft(const QString& path)
{
    const TLesson lesson = DraftToSave();
    WriteFileAtomic(path, WriteLesson(lesson));
    Given(lesson);
    Label_teacher->setText(tr("Практикум сохранён: %1").arg(QFileInfo(path).fileName()));
}

void TPracticumComposer::Given(const TLesson& lesson)
{
    std::vector<TLesson>& given = m_workbench.GivenLessons;
    const auto same
        = std::find_if(given.begin(), given.end(), [&](const TLesson& l) { return l.Id() == lesson.Id(); });
    if (same == given.end())
        given.push_back(lesson);
    else
        *same = lesson;
}

void TPracticumComposer::SendDraft()
{
    const TLesson lesson = DraftToSave();
    // The class receives a test without its secrets; they stay here.
    const std::string text = WriteLesson(StudentCopyOf(lesson));
    if (text.size() > kMaxLessonBytes)
        throw TAppError(
            tr("Практикум занимает %1 байт, а в одну датаграмму входит не больше %2. Сократите его.")
                .arg(text.size())
                .arg(kMaxLessonBytes));
    m_workbench.Link.SendDatagram(
        LessonDatagram(static_cast<std::uint16_t>(m_workbench.Link.ServicePort()), text));
    Given(lesson);
    Label_teacher->setText(IsTest(lesson) ? tr("Зачёт отправлен классу: ответы проверяет эта копия, пока открыт практикум.")
                                          : tr("Практикум отправлен классу."));
}

void TPracticumComposer::Button_saveClick()
{
    QString path = ChooseFileToSave(this, tr("Сохранить практикум"),
        tr("урок") + QStringLiteral(".practicum"), tr("Практикумы (*.practicum)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".practicum")))
        path += QStringLiteral(".practicum");
    SaveDraft(path);
}

void TPracticumComposer::Button_sendClick()
{
    SendDraft();
}
