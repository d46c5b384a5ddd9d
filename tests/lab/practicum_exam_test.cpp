// A test lesson ("Зачёт") between two copies over loopback: the students'
// copies receive no secret, the teacher's copy judges every answer from its
// own lesson and answers it, and its "Класс" counts what it judged.

#include "common/app_error.h"
#include "common/win1251.h"
#include "lab/class_window.h"
#include "lab/practicum.h"
#include "lab/practicum_composer.h"
#include "lab/practicum_student_page.h"
#include "net/datagram_format.h"
#include "tests/net/loopback_socket.h"
#include "tests/support/wait.h"
#include "tests/support/workbench_host.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

void Click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

struct TCopy {
    explicit TCopy(const std::string& student)
        : Student(student)
    {
        OpenPracticum();
    }
    ~TCopy() { delete Class.data(); }

    void OpenPracticum()
    {
        Form = new TForm_practicum(Host.Workbench, Host.Settings, Student);
        Host.Area.addSubWindow(Form);
        Form->show();
    }

    TForm_class* OpenClass()
    {
        Class = new TForm_class(Host.Workbench);
        Host.Area.addSubWindow(Class);
        Class->show();
        return Class;
    }

    std::string Student;
    TWorkbenchHost Host;
    QPointer<TForm_practicum> Form;
    QPointer<TForm_class> Class;
};

QString Cell(const TForm_class* form, int row, int column)
{
    const QTableWidgetItem* item = form->Grid->item(row, column);
    return item ? item->text() : QString();
}

// The teacher composes a test of a register step (3 points, 3 tries, a
// wrong one costs 1) and a byte by hand (4 points).
void ComposeTest(TForm_practicum* teacher)
{
    TPracticumComposer* composer = teacher->Composer;
    teacher->PageControl->setCurrentIndex(1);
    composer->CheckBox_test->setChecked(true);
    ASSERT_TRUE(IsTest(composer->Draft()));
    composer->ComboBox_kind->setCurrentIndex(composer->ComboBox_kind->findData(static_cast<int>(TTaskKind::RegisterStep)));
    composer->SpinEdit_points->setValue(3);
    composer->SpinEdit_tries->setValue(3);
    composer->SpinEdit_wrong_cost->setValue(1);
    Click(composer->Button_add);
    composer->ComboBox_kind->setCurrentIndex(composer->ComboBox_kind->findData(static_cast<int>(TTaskKind::ByteByHand)));
    composer->SpinEdit_points->setValue(4);
    composer->SpinEdit_tries->setValue(0);
    composer->SpinEdit_wrong_cost->setValue(0);
    Click(composer->Button_add);
    ASSERT_EQ(composer->Draft().Tasks.size(), 2u);
}

void SendTestTo(TCopy& teacher, TCopy& student)
{
    teacher.Host.Settings.HostPort = student.Host.Link.ServicePort();
    Click(teacher.Form->Composer->Button_send);
    ASSERT_TRUE(WaitFor([&] { return student.Form->Tasks->Session().IsTestLesson(); }));
}

void Answer(TForm_practicum* form, int task, const QString& answer, const QString& answer2 = {})
{
    form->Tasks->SelectTask(task);
    form->Tasks->Edit_answer1->setText(answer);
    form->Tasks->Edit_answer2->setText(answer2);
    Click(form->Tasks->Button_check);
}

// The register step's right fields for the student's own task.
std::pair<QString, QString> RightStep(TPracticumSession& session)
{
    const TRegisterStep step = RegisterStepOf(session.SeedOf(0));
    QString next;
    for (int k = 7; k >= 0; --k)
        next += QString::number((step.Next >> k) & 1);
    return { QString::number(step.Output), next };
}

} // namespace

TEST(PracticumExam, TheClassGetsNoSecretAndTheTeacherJudgesEachAnswerAtItsCost)
{
    TCopy teacher("учитель");
    TForm_class* roll = teacher.OpenClass();
    ComposeTest(teacher.Form);

    // What goes on the wire: the tasks, no seed, no answer hash.
    TLoopbackSocket wire;
    teacher.Host.Settings.HostPort = wire.Port();
    Click(teacher.Form->Composer->Button_send);
    const std::optional<std::string> sent = wire.Receive();
    ASSERT_TRUE(sent);
    const std::optional<TLessonDatagram> lesson = LessonOf(*sent);
    ASSERT_TRUE(lesson);
    const std::string text(lesson->Lesson);
    EXPECT_NE(text.find("\ntest=student\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("seed="), std::string::npos) << text;
    EXPECT_EQ(text.find("hash="), std::string::npos) << text;
    for (const TLessonTask& task : teacher.Form->Composer->Draft().Tasks)
        EXPECT_EQ(text.find("=" + std::to_string(task.Spec.Seed) + "\n"), std::string::npos) << text;

    TCopy student(ToWin1251(QStringLiteral("Ева")));
    SendTestTo(teacher, student);
    TPracticumSession& session = student.Form->Tasks->Session();
    EXPECT_FALSE(student.Form->Tasks->Button_hint->isVisibleTo(student.Form)) << "a test has no hints";

    // A wrong try costs the file's point; then right for what is left.
    const auto [output, next] = RightStep(session);
    Answer(student.Form, 0, output == QStringLiteral("0") ? QStringLiteral("1") : QStringLiteral("0"), next);
    ASSERT_TRUE(WaitFor([&] { return student.Form->Tasks->Label_result->text() == QStringLiteral("Неверно. Ответ стоил баллов: 1."); }))
        << student.Form->Tasks->Label_result->text().toStdString() << student.Form->Tasks->Label_sent->text().toStdString();
    EXPECT_EQ(session.TriesLeft(0), 2);
    EXPECT_EQ(session.WorthNow(0), 2);
    Answer(student.Form, 0, output, next);
    ASSERT_TRUE(WaitFor([&] { return student.Form->Tasks->Label_result->text() == QStringLiteral("Верно. Задача приносит баллов: 2."); }));
    EXPECT_FALSE(student.Form->Tasks->Button_check->isEnabled());

    // Right at the first try: the task's full points.
    const THandByte byte = HandByteOf(session.SeedOf(1));
    Answer(student.Form, 1, QString::number(byte.Cipher, 16));
    ASSERT_TRUE(WaitFor([&] { return student.Form->Tasks->Label_result->text() == QStringLiteral("Верно. Задача приносит баллов: 4."); }));
    EXPECT_EQ(session.TotalPoints(), 6);
    EXPECT_FALSE(student.Form->Tasks->PendingAnswer());

    // "Класс" holds what the teacher's copy judged: three checks, 6 points.
    ASSERT_TRUE(WaitFor([&] {
        return roll->Grid->rowCount() == 1 && Cell(roll, 0, TForm_class::ColChecks) == QStringLiteral("3");
    }));
    EXPECT_EQ(Cell(roll, 0, TForm_class::ColSolved), QStringLiteral("2"));
    EXPECT_EQ(Cell(roll, 0, TForm_class::ColPoints), QStringLiteral("6"));
}

TEST(PracticumExam, AStudentWithoutTheTeacherIsToldAndKeepsTheAnswerToSendAgain)
{
    TCopy teacher("учитель");
    TForm_class* roll = teacher.OpenClass();
    ComposeTest(teacher.Form);
    TCopy student(ToWin1251(QStringLiteral("Ева")));
    SendTestTo(teacher, student);
    TPracticumSession& session = student.Form->Tasks->Session();

    // The teacher's practicum is closed: nobody judges.
    teacher.Form->close();
    const THandByte byte = HandByteOf(session.SeedOf(1));
    const QString typed = QString::number(byte.Cipher, 16);
    Answer(student.Form, 1, typed);
    ASSERT_TRUE(WaitFor([&] {
        return student.Form->Tasks->Label_sent->text().startsWith(QStringLiteral("Учитель не ответил: ответ сохранён."));
    }));
    ASSERT_TRUE(student.Form->Tasks->PendingAnswer());
    EXPECT_EQ(student.Form->Tasks->PendingAnswer()->Answer, ToWin1251(typed));
    EXPECT_EQ(student.Form->Tasks->Edit_answer1->text(), typed);
    EXPECT_FALSE(session.Progress(1).Solved);
    EXPECT_EQ(roll->Grid->rowCount(), 0);

    // The teacher opens the practicum again; the answer kept goes once more.
    teacher.OpenPracticum();
    Click(student.Form->Tasks->Button_check);
    ASSERT_TRUE(WaitFor([&] { return student.Form->Tasks->Label_result->text() == QStringLiteral("Верно. Задача приносит баллов: 4."); }));
    ASSERT_TRUE(WaitFor([&] { return roll->Grid->rowCount() == 1 && Cell(roll, 0, TForm_class::ColPoints) == QStringLiteral("4"); }));
}

// Tasks the student's own copy must check stay out of a test.
TEST(PracticumExam, ATestTakesNoTaskThatOnlyTheStudentsCopyCanCheck)
{
    TCopy teacher("учитель");
    TPracticumComposer* composer = teacher.Form->Composer;
    teacher.Form->PageControl->setCurrentIndex(1);
    composer->ComboBox_kind->setCurrentIndex(composer->ComboBox_kind->findData(static_cast<int>(TTaskKind::FindLoss)));
    Click(composer->Button_add);
    EXPECT_THROW(composer->SetTest(true), TAppError);
    EXPECT_FALSE(composer->CheckBox_test->isChecked());
    EXPECT_FALSE(IsTest(composer->Draft()));
    composer->ListBox_draft->setCurrentRow(0);
    Click(composer->Button_remove);
    composer->SetTest(true);
    EXPECT_TRUE(composer->CheckBox_test->isChecked());
    EXPECT_THROW(composer->Button_addClick(), TAppError);
    EXPECT_TRUE(composer->Draft().Tasks.empty());
}
