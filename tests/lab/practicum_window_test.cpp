#include "common/app_error.h"
#include "common/win1251.h"
#include "core/class_list.h"
#include "core/scrembler_engine.h"
#include "lab/class_window.h"
#include "lab/practicum.h"
#include "lab/practicum_composer.h"
#include "lab/practicum_student_page.h"
#include "net/lesson_key.h"
#include "net/result_signature.h"
#include "tests/net/loopback_socket.h"
#include "tests/support/wait.h"
#include "tests/support/wine_skip.h"
#include "tests/support/workbench_host.h"
#include "windows/start_reg_edit.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <ctime>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace std::string_literals;

// googletest finds this by argument-dependent lookup in QString's own namespace, the global one,
// so it can't move into the unnamed namespace below. Failures then show readable text.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

const QString kSentence = QStringLiteral("Привет, класс");
const QString kRight = QStringLiteral("Верно!");
const QString kMismatch
    = QStringLiteral("Принятый текст не совпадает с заданием: значение неверно или часть битов не дошла.");

void Click(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// One copy of the program with its practicum window open.
struct TCopy {
    explicit TCopy(const std::string& student)
    {
        Form = new TForm_practicum(Host.Workbench, Host.Settings, student);
        Host.Area.addSubWindow(Form);
        Form->show();
    }
    ~TCopy() { delete Class.data(); }

    TForm_class* OpenClass()
    {
        Class = new TForm_class(Host.Workbench);
        Host.Area.addSubWindow(Class);
        Class->show();
        return Class;
    }

    TWorkbenchHost Host;
    QPointer<TForm_practicum> Form;
    QPointer<TForm_class> Class;
};

void ChooseKind(TForm_practicum* form, TTaskKind kind)
{
    form->Composer->ComboBox_kind->setCurrentIndex(form->Composer->ComboBox_kind->findData(static_cast<int>(kind)));
}

// The teacher's composing, as he does it in "Для учителя".
void AddFindStart(TForm_practicum* teacher, int start)
{
    teacher->PageControl->setCurrentIndex(1);
    ChooseKind(teacher, TTaskKind::FindStart);
    teacher->Composer->Edit_sentence->setText(kSentence);
    teacher->Composer->SpinEdit_start->setValue(start);
    Click(teacher->Composer->Button_add);
}

// The teacher's scrambler sends the sentence to one student from start.
void SendSentence(TCopy& teacher, TForm_scrembler* scrembler, const TCopy& student, int start)
{
    // All copies share the loopback address, so the port alone decides which student receives the
    // bits.
    teacher.Host.Settings.HostPort = student.Host.Link.ServicePort();
    // Setting another value first makes the second call a change every time. For a start of 77 the
    // field goes to 0 and then 77, even if the previous sentence had left it at 77.
    scrembler->JvSpinEdit_Start_Reg->SetValue(start == 0 ? 1 : 0);
    scrembler->JvSpinEdit_Start_Reg->SetValue(start);
    scrembler->PageControl1->setCurrentIndex(0);
    scrembler->Edit1->setText(kSentence);
    QTest::keyClick(scrembler->Edit1, Qt::Key_Return);
    // Busy() tells only that the sender is done, so callers wait for the student's bits
    // themselves. A failed assertion here leaves this helper but not the test that called it.
    ASSERT_TRUE(WaitFor([&] { return !scrembler->Busy(); }));
}

void Answer(TForm_practicum* form, int task, const QString& answer, const QString& answer2 = {})
{
    form->Tasks->SelectTask(task);
    form->Tasks->Edit_answer1->setText(answer);
    form->Tasks->Edit_answer2->setText(answer2);
    Click(form->Tasks->Button_check);
}

QString Cell(const TForm_class* form, int row, int column)
{
    // A table returns null for a cell that was never set; it reads as empty text here.
    const QTableWidgetItem* item = form->Grid->item(row, column);
    return item ? item->text() : QString();
}

// A lesson of tasks worth points each, as if the teacher had sent it; its id.
std::uint32_t GiveLesson(TCopy& teacher, int tasks, int points)
{
    TLesson lesson;
    lesson.Title = "Урок";
    lesson.Salt = std::string(16, static_cast<char>(0x30 + teacher.Host.Workbench.GivenLessons.size()));
    for (int t = 0; t < tasks; ++t)
        lesson.Tasks.push_back({ { TTaskKind::FindLoss, points, static_cast<std::uint32_t>(t) } });
    teacher.Host.Workbench.GivenLessons.push_back(lesson);
    return lesson.Id();
}

// The row of the class table that shows name, or -1.
int RowOf(const TForm_class* form, const QString& name)
{
    // The first match wins, so with a repeated name the rows have to be read by index, as the
    // conflict test does.
    for (int r = 0; r < form->Grid->rowCount(); ++r)
        if (Cell(form, r, TForm_class::ColName) == name)
            return r;
    return -1;
}

} // namespace

// The teacher reads when each student was last heard on his own clock,
// whatever the time zone.
TEST(PracticumWindow, TheClassShowsWhenAStudentWasLastHeardInLocalTime)
{
    qputenv("TZ", "<+10>-10");
    tzset();
    TCopy teacher("учитель");
    TForm_class* roll = teacher.OpenClass();
    const std::uint32_t lesson = GiveLesson(teacher, 1, 3);
    const QDateTime before = QDateTime::currentDateTime();
    roll->ReceiveResult({ 0x7F000001u, 7000 }, { lesson, 1, true, 3, "student" });
    const QDateTime after = QDateTime::currentDateTime();
    ASSERT_TRUE(WaitFor([&] { return roll->Grid->rowCount() == 1; }));
    const QString heard = Cell(roll, 0, TForm_class::ColLastHeard);
    EXPECT_TRUE(heard == before.toString(QStringLiteral("HH:mm:ss"))
        || heard == after.toString(QStringLiteral("HH:mm:ss")))
        << heard.toStdString() << " at " << before.toString(Qt::ISODate).toStdString();
    qunsetenv("TZ");
    tzset();
}

TEST(PracticumWindow, AClassOfThreeSolvesFromWhatEachReceivedAndTheTeacherSeesIt)
{
    TCopy teacher("учитель");
    TForm_class* roll = teacher.OpenClass();
    std::vector<std::unique_ptr<TCopy>> students;
    const QStringList names = { QStringLiteral("Аня"), QStringLiteral("Борис"), QStringLiteral("Вера") };
    for (const QString& name : names)
        students.push_back(std::make_unique<TCopy>(ToWin1251(name)));

    teacher.Form->Composer->Edit_title->setText(QStringLiteral("Урок 5"));
    AddFindStart(teacher.Form, 77);
    ASSERT_EQ(teacher.Form->Composer->Draft().Tasks.size(), 1u);
    // The secret stays with the teacher.
    EXPECT_EQ(teacher.Form->Composer->Draft().Tasks[0].Spec.Length, static_cast<std::size_t>(kSentence.size()));
    for (const auto& student : students) {
        teacher.Host.Settings.HostPort = student->Host.Link.ServicePort();
        Click(teacher.Form->Composer->Button_send);
        ASSERT_TRUE(WaitFor([&] { return student->Form->Tasks->Session().HasLesson(); }));
        EXPECT_EQ(student->Form->Tasks->ListBox_tasks->count(), 1);
        EXPECT_TRUE(student->Form->Tasks->ListBox_tasks->item(0)->text().contains(QStringLiteral("не начато")));
    }

    TForm_scrembler* scrembler = teacher.Host.OpenScrembler();
    const std::size_t bits = (kSentence.size() + 1) * 8;
    for (const auto& student : students) {
        SendSentence(teacher, scrembler, *student, 77);
        ASSERT_TRUE(WaitFor([&] { return student->Form->Tasks->Session().BitsReceived() == bits; }));
    }
    for (const auto& student : students) {
        Answer(student->Form, 0, QStringLiteral("77"));
        EXPECT_EQ(student->Form->Tasks->Label_result->text(), kRight);
        EXPECT_TRUE(student->Form->Tasks->ListBox_tasks->item(0)->text().contains(QStringLiteral("решено")));
    }

    ASSERT_TRUE(WaitFor([&] {
        if (roll->Grid->rowCount() != 3)
            return false;
        for (int r = 0; r < 3; ++r)
            if (Cell(roll, r, TForm_class::ColSolved) != QStringLiteral("1"))
                return false;
        return true;
    }));
    for (const QString& name : names) {
        const int row = RowOf(roll, name);
        ASSERT_GE(row, 0) << name.toStdString();
        EXPECT_EQ(Cell(roll, row, TForm_class::ColPoints), QStringLiteral("3"));
        EXPECT_EQ(Cell(roll, row, TForm_class::ColAddress), QStringLiteral("127.0.0.1"));
        EXPECT_TRUE(Cell(roll, row, TForm_class::ColNote).isEmpty());
        // Each copy signs its results with the key it made for itself.
        EXPECT_EQ(Cell(roll, row, TForm_class::ColKey).size(), 19) << Cell(roll, row, TForm_class::ColKey).toStdString();
    }

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("класс.csv"));
    roll->SaveCsv(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines
        = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Имя,Адрес,Ключ,Решено,Баллы")));
    for (const QString& name : names)
        EXPECT_EQ(lines.filter(name + QStringLiteral(",127.0.0.1,")).filter(QStringLiteral(",1,3,")).size(), 1)
            << name.toStdString();
}

TEST(PracticumWindow, AStudentWhoMissedABitCannotPassWithTheRightValueGuessedBlind)
{
    TCopy teacher("учитель");
    TForm_class* roll = teacher.OpenClass();
    TCopy student(ToWin1251(QStringLiteral("Гоша")));
    AddFindStart(teacher.Form, 200);
    teacher.Host.Settings.HostPort = student.Host.Link.ServicePort();
    Click(teacher.Form->Composer->Button_send);
    ASSERT_TRUE(WaitFor([&] { return student.Form->Tasks->Session().HasLesson(); }));

    // The channel loses one bit in the middle of the sentence.
    teacher.Host.Link.BitStage().Faults().ArmLossAfter(30);
    TForm_scrembler* scrembler = teacher.Host.OpenScrembler();
    SendSentence(teacher, scrembler, student, 200);
    const std::size_t arrived = (kSentence.size() + 1) * 8 - 1;
    ASSERT_TRUE(WaitFor([&] { return student.Form->Tasks->Session().BitsReceived() == arrived; }));

    Answer(student.Form, 0, QStringLiteral("200"));
    EXPECT_EQ(student.Form->Tasks->Label_result->text(), kMismatch);
    EXPECT_TRUE(student.Form->Tasks->ListBox_tasks->item(0)->text().contains(QStringLiteral("неверно 1 раз")));
    ASSERT_TRUE(WaitFor([&] { return roll->Grid->rowCount() == 1; }));
    EXPECT_EQ(Cell(roll, 0, TForm_class::ColSolved), QStringLiteral("0"));
    EXPECT_EQ(Cell(roll, 0, TForm_class::ColPoints), QStringLiteral("0"));
    EXPECT_EQ(Cell(roll, 0, TForm_class::ColChecks), QStringLiteral("1"));
}

// A lesson file opened from disk: the seeded kinds, hints that cost a point,
// and results to the teacher that net.cfg names.
TEST(PracticumWindow, SeededTasksFromAFileAreCheckedHereAndHintsCostAPoint)
{
    TCopy teacher("учитель");
    TForm_class* roll = teacher.OpenClass();
    teacher.Form->PageControl->setCurrentIndex(1);
    for (const TTaskKind kind : { TTaskKind::RegisterStep, TTaskKind::ByteByHand, TTaskKind::FindLoss }) {
        ChooseKind(teacher.Form, kind);
        teacher.Form->Composer->SpinEdit_points->setValue(3);
        Click(teacher.Form->Composer->Button_add);
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("урок.practicum"));
    teacher.Form->Composer->SaveDraft(path);

    TCopy student(ToWin1251(QStringLiteral("Дина")));
    student.Host.Settings.Teacher = "127.0.0.1:" + std::to_string(teacher.Host.Link.ServicePort());
    student.Form->Tasks->OpenLessonFile(path);
    TPracticumSession& session = student.Form->Tasks->Session();
    ASSERT_EQ(session.TaskCount(), 3u);

    // Register step: the cells show the register; one hint, then right.
    const TRegisterStep step = RegisterStepOf(session.SeedOf(0));
    student.Form->Tasks->SelectTask(0);
    EXPECT_TRUE(student.Form->Tasks->Panel_cells->isVisibleTo(student.Form));
    EXPECT_EQ(student.Form->Tasks->Label_cells[0]->text(), QString::number(step.Reg >> 7));
    EXPECT_EQ(student.Form->Tasks->Label_cells[8]->text(), QString::number(step.Input));
    // What a screen reader says of each cell: which cell, and its bit.
    QStringList spoken;
    for (QLabel* cell : student.Form->Tasks->Label_cells)
        spoken << QAccessible::queryAccessibleInterface(cell)->text(QAccessible::Name);
    QStringList expected;
    for (int k = 7; k >= 0; --k)
        expected << QStringLiteral("Ячейка %1: %2").arg(k).arg((step.Reg >> k) & 1);
    expected << QStringLiteral("Входной бит: %1").arg(step.Input);
    EXPECT_EQ(spoken, expected);
    Click(student.Form->Tasks->Button_hint);
    EXPECT_TRUE(student.Form->Tasks->Label_hints->text().contains(QStringLiteral("ячеек 6 и 5")));
    QString next;
    for (int k = 7; k >= 0; --k)
        next += QString::number((step.Next >> k) & 1);
    Answer(student.Form, 0, QString::number(step.Output ^ 1), next);
    EXPECT_EQ(student.Form->Tasks->Label_result->text(), QStringLiteral("Неверно."));
    Answer(student.Form, 0, QString::number(step.Output), next);
    EXPECT_EQ(student.Form->Tasks->Label_result->text(), kRight);
    EXPECT_EQ(session.Progress(0).Points, 2);
    EXPECT_FALSE(student.Form->Tasks->Button_check->isEnabled());

    // Hand byte: two hints, then right, for one point.
    const THandByte byte = HandByteOf(session.SeedOf(1));
    student.Form->Tasks->SelectTask(1);
    Click(student.Form->Tasks->Button_hint);
    Click(student.Form->Tasks->Button_hint);
    EXPECT_FALSE(student.Form->Tasks->Button_hint->isEnabled());
    Answer(student.Form, 1, QStringLiteral("zz"));
    EXPECT_EQ(student.Form->Tasks->Label_result->text(),
        QStringLiteral("Ответ не в том виде, в каком его просит задача."));
    EXPECT_EQ(session.Progress(1).Wrong, 0);
    Answer(student.Form, 1, QString::number(byte.Cipher, 16));
    EXPECT_EQ(student.Form->Tasks->Label_result->text(), kRight);
    EXPECT_EQ(session.Progress(1).Points, 1);

    // The loss: "Начать" arms the loss at the task's place in the next byte.
    student.Form->Tasks->SelectTask(2);
    EXPECT_TRUE(student.Form->Tasks->Button_start->isVisibleTo(student.Form));
    Click(student.Form->Tasks->Button_start);
    const int position = LossOf(session.SeedOf(2)).Position;
    TChannelFaults& faults = student.Host.Link.BitStage().Faults();
    for (int i = 0; i < position; ++i)
        EXPECT_EQ(faults.Apply(1).Fault, TChannelFault::None);
    EXPECT_EQ(faults.Apply(1).Fault, TChannelFault::Lost);
    Answer(student.Form, 2, QString::number(position));
    EXPECT_EQ(student.Form->Tasks->Label_result->text(), kRight);
    EXPECT_EQ(session.TotalPoints(), 2 + 1 + 3);

    // Every check reached the teacher named in net.cfg: four results.
    ASSERT_TRUE(WaitFor([&] {
        return roll->Grid->rowCount() == 1 && Cell(roll, 0, TForm_class::ColChecks) == QStringLiteral("4");
    }));
    EXPECT_EQ(Cell(roll, 0, TForm_class::ColSolved), QStringLiteral("3"));
    EXPECT_EQ(Cell(roll, 0, TForm_class::ColPoints), QStringLiteral("6"));
}

TEST(PracticumWindow, AForeignFileIsRefusedWithTheLineAndTheReason)
{
    TCopy student("s");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("net.cfg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "Streamlab practicum 1\nsalt=00112233445566778899aabbccddeeff\n[task]\nkind=find-loss\nseed=1\n");
    file.close();
    try {
        student.Form->Tasks->OpenLessonFile(path);
        ADD_FAILURE() << "opened";
    } catch (const TAppError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Файл «net.cfg» не принят: строка 3: нет ключа points."));
    }
    EXPECT_FALSE(student.Form->Tasks->Session().HasLesson());
}

TEST(PracticumWindow, ANameFromTwoAddressesIsAConflictAndARefusedSenderIsNotHeard)
{
    SKIP_UNDER_WINE(kWineSendsFromOneLoopbackAddress);
    TCopy teacher("учитель");
    TForm_class* roll = teacher.OpenClass();
    const std::uint32_t id = GiveLesson(teacher, 2, 3);
    const int port = teacher.Host.Link.ServicePort();
    TLoopbackSocket first("127.0.0.1");
    TLoopbackSocket second("127.0.0.2");
    const std::string name = ToWin1251(QStringLiteral("Ева"));
    ASSERT_TRUE(first.SendTo(static_cast<std::uint16_t>(port), ResultDatagram({ id, 1, true, 3, name })));
    ASSERT_TRUE(second.SendTo(static_cast<std::uint16_t>(port), ResultDatagram({ id, 2, true, 3, name })));
    ASSERT_TRUE(WaitFor([&] { return roll->Grid->rowCount() == 2; }));
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(Cell(roll, r, TForm_class::ColName), QStringLiteral("Ева"));
        EXPECT_EQ(Cell(roll, r, TForm_class::ColSolved), QStringLiteral("1")) << "not merged";
        EXPECT_FALSE(Cell(roll, r, TForm_class::ColNote).isEmpty());
    }

    // Host names another machine: loopback senders are refused, here too.
    teacher.Host.Settings.Host = "198.18.0.1";
    teacher.Host.Link.RestartService(port);
    const std::uint64_t refused = teacher.Host.Link.RefusedDatagrams();
    ASSERT_TRUE(first.SendTo(static_cast<std::uint16_t>(port), ResultDatagram({ id, 1, true, 3, "x" })));
    ASSERT_TRUE(WaitFor([&] { return teacher.Host.Link.RefusedDatagrams() == refused + 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(roll->Roll().Rows().size(), 2u);
}

// Someone on the student's own address (or forging it) sends a result in
// his name, under a key of his own or none: a row of its own in conflict,
// and the student's row is as it was. The teacher's trusted key refuses
// none of the class's results, which are checked by the students' keys.
TEST(PracticumWindow, AForgedResultInAKnownNameIsAConflictAndTheStudentsRowStaysAsItWas)
{
    TCopy teacher("учитель");
    teacher.Host.Settings.TrustKey = KeyHex(PublicKeyOf(NewKeySeed()));
    teacher.Host.Link.RestartService(teacher.Host.Link.ServicePort());
    TForm_class* roll = teacher.OpenClass();
    const std::uint32_t id = GiveLesson(teacher, 2, 3);
    const auto port = static_cast<std::uint16_t>(teacher.Host.Link.ServicePort());
    QTemporaryDir folder;
    const TResultSigner petrov(folder.filePath(QStringLiteral("petrov.key")));
    const TResultSigner stranger(folder.filePath(QStringLiteral("stranger.key")));
    TLoopbackSocket address("127.0.0.1");
    ASSERT_TRUE(address.SendTo(port, petrov.Signed(ResultDatagram({ id, 1, true, 3, "petrov" }))));
    ASSERT_TRUE(WaitFor([&] { return roll->Grid->rowCount() == 1; }));
    const QStringList real = { Cell(roll, 0, TForm_class::ColSolved), Cell(roll, 0, TForm_class::ColPoints),
        Cell(roll, 0, TForm_class::ColChecks), Cell(roll, 0, TForm_class::ColNote) };
    EXPECT_EQ(Cell(roll, 0, TForm_class::ColKey), QString::fromStdString(KeyFingerprint(petrov.PublicKey())));

    ASSERT_TRUE(address.SendTo(port, stranger.Signed(ResultDatagram({ id, 2, true, 3, "petrov" }))));
    ASSERT_TRUE(address.SendTo(port, ResultDatagram({ id, 2, true, 3, "petrov" })));
    // Altered after signing: refused.
    std::string altered = petrov.Signed(ResultDatagram({ id, 2, true, 1, "petrov" }));
    altered[7] = 3;
    ASSERT_TRUE(address.SendTo(port, altered));
    ASSERT_TRUE(WaitFor([&] { return roll->Grid->rowCount() == 3 && roll->Roll().Refused() == 1; }));
    roll->ShowNow();
    const TClassRoll& rows = roll->Roll();
    EXPECT_FALSE(rows.Rows()[0].Conflict);
    EXPECT_EQ(rows.Rows()[0].Checks, 1);
    EXPECT_TRUE(rows.Rows()[1].Conflict);
    EXPECT_TRUE(rows.Rows()[2].Conflict);
    int shown = -1;
    for (int r = 0; r < 3; ++r)
        if (Cell(roll, r, TForm_class::ColKey) == QString::fromStdString(KeyFingerprint(petrov.PublicKey())))
            shown = r;
    ASSERT_GE(shown, 0);
    EXPECT_EQ((QStringList { Cell(roll, shown, TForm_class::ColSolved), Cell(roll, shown, TForm_class::ColPoints),
                  Cell(roll, shown, TForm_class::ColChecks), Cell(roll, shown, TForm_class::ColNote) }),
        real);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(r == shown, !Cell(roll, r, TForm_class::ColNote).startsWith(QStringLiteral("конфликт"))) << r;

    // Petrov has a new copy: the teacher approves its key, and the old
    // one's row is the one in conflict now.
    for (int r = 0; r < 3; ++r)
        if (Cell(roll, r, TForm_class::ColKey) == QString::fromStdString(KeyFingerprint(stranger.PublicKey())))
            roll->Grid->setCurrentCell(r, 0);
    Click(roll->Button_approve);
    EXPECT_EQ(*rows.PinnedKey("petrov"), stranger.PublicKey());
    EXPECT_TRUE(rows.Rows()[0].Conflict);
    EXPECT_FALSE(rows.Rows()[1].Conflict);
}

// A class list names the students and lists the absent; results of
// another lesson, of a task it does not have or above a task's worth
// change nothing; the gradebook file has a column per task.
TEST(PracticumWindow, TheClassByItsListTakesOnlyResultsThatAddUpAndSavesTheGradebook)
{
    TCopy teacher("учитель");
    TForm_class* roll = teacher.OpenClass();
    const std::uint32_t id = GiveLesson(teacher, 2, 3);
    QTemporaryDir folder;
    const QString listPath = folder.filePath(QStringLiteral("класс.csv"));
    QFile list(listPath);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("Фамилия;Имя;Логин\r\nИванова;Ева;ева\r\nПетрова;Вера;вера\r\n");
    list.close();
    roll->LoadClassList(listPath);
    ASSERT_EQ(roll->Grid->rowCount(), 2);

    const auto port = static_cast<std::uint16_t>(teacher.Host.Link.ServicePort());
    TLoopbackSocket student("127.0.0.1");
    const std::string eva = ToWin1251(QStringLiteral("ева"));
    const std::string petr = ToWin1251(QStringLiteral("пётр"));
    for (const TResultReport& forged : std::vector<TResultReport> {
             { id + 1, 1, true, 3, eva }, { id, 9, true, 3, eva }, { id, 2, true, 200, eva } })
        ASSERT_TRUE(student.SendTo(port, ResultDatagram(forged)));
    ASSERT_TRUE(student.SendTo(port, ResultDatagram({ id, 1, true, 3, eva })));
    ASSERT_TRUE(student.SendTo(port, ResultDatagram({ id, 1, true, 3, eva })));
    ASSERT_TRUE(student.SendTo(port, ResultDatagram({ id, 2, true, 2, petr })));
    ASSERT_TRUE(WaitFor([&] { return roll->Roll().Rows().size() == 3 && roll->Roll().Refused() == 3; }));
    roll->ShowNow();
    const int evaRow = RowOf(roll, QStringLiteral("Иванова Ева (ева)"));
    ASSERT_GE(evaRow, 0);
    EXPECT_EQ(Cell(roll, evaRow, TForm_class::ColPoints), QStringLiteral("3")) << "a task counts once";
    EXPECT_EQ(Cell(roll, evaRow, TForm_class::ColumnCount), QStringLiteral("3"));
    EXPECT_EQ(Cell(roll, evaRow, TForm_class::ColumnCount + 1), QStringLiteral("-"));
    EXPECT_EQ(Cell(roll, RowOf(roll, QStringLiteral("Петрова Вера (вера)")), TForm_class::ColNote),
        QStringLiteral("отсутствует"));
    EXPECT_EQ(Cell(roll, RowOf(roll, QStringLiteral("пётр")), TForm_class::ColNote), QStringLiteral("не в списке"));
    EXPECT_TRUE(roll->Label_count->text().contains(QStringLiteral("отклонено: 3")));

    roll->ComboBox_separator->setCurrentIndex(1);
    const QString bookPath = folder.filePath(QStringLiteral("журнал.csv"));
    roll->SaveGradebook(bookPath);
    QFile book(bookPath);
    ASSERT_TRUE(book.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(book.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("username;1. Найди потерю;2. Найди потерю;Итого;Последний раз"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("ева;3;-;3;"))) << lines[1].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("вера;-;-;-;"));
    EXPECT_TRUE(roll->Label_more->text().contains(QStringLiteral("пётр")));
}

// Teacher= in net.cfg wins over the port a lesson names: a lesson sent by
// someone else does not take the student's results away from the teacher.
TEST(PracticumWindow, ResultsGoToTeacherOfNetCfgWhoeverSentTheLesson)
{
    TCopy teacher("учитель");
    TForm_class* roll = teacher.OpenClass();
    TCopy other("другой");
    TForm_class* otherRoll = other.OpenClass();
    TCopy student("s");
    student.Host.Settings.Teacher = "127.0.0.1:" + std::to_string(teacher.Host.Link.ServicePort());

    other.Form->PageControl->setCurrentIndex(1);
    ChooseKind(other.Form, TTaskKind::FindLoss);
    Click(other.Form->Composer->Button_add);
    other.Host.Settings.HostPort = student.Host.Link.ServicePort();
    Click(other.Form->Composer->Button_send);
    ASSERT_TRUE(WaitFor([&] { return student.Form->Tasks->Session().HasLesson(); }));
    Answer(student.Form, 0, QStringLiteral("3"));
    // The teacher's copy heard it (and refused it: the lesson is not his).
    ASSERT_TRUE(WaitFor([&] { return roll->Roll().Refused() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(otherRoll->Roll().Rows().empty());
}

// Unsigned, a lesson from a new address replaces the current one only when
// the student agrees; one from the address the current lesson came from
// replaces it at once.
TEST(PracticumWindow, ALessonFromANewAddressAsksBeforeItReplacesTheCurrentOne)
{
    SKIP_UNDER_WINE(kWineSendsFromOneLoopbackAddress);
    TCopy student("s");
    const auto port = static_cast<std::uint16_t>(student.Host.Link.ServicePort());
    const auto lessonTitled = [](const char* title, char salt) {
        TLesson lesson;
        lesson.Title = title;
        lesson.Salt = std::string(16, salt);
        lesson.Tasks.push_back({ { TTaskKind::FindLoss, 3, 1 } });
        return LessonDatagram(5555, WriteLesson(lesson));
    };
    const TPracticumSession& session = student.Form->Tasks->Session();
    TLoopbackSocket teacher("127.0.0.1");
    TLoopbackSocket stranger("127.0.0.2");
    ASSERT_TRUE(teacher.SendTo(port, lessonTitled("Урок 5", 'a')));
    ASSERT_TRUE(WaitFor([&] { return session.HasLesson() && session.Lesson().Title == "Урок 5"; }));

    QMessageBox* ask = nullptr;
    for (const QMessageBox::StandardButton answer : { QMessageBox::No, QMessageBox::Yes }) {
        ASSERT_TRUE(stranger.SendTo(port, lessonTitled("Подмена", 'b')));
        ASSERT_TRUE(WaitFor([&] { return (ask = student.Form->findChild<QMessageBox*>()) != nullptr; }));
        EXPECT_TRUE(ask->text().contains(QStringLiteral("127.0.0.2")));
        EXPECT_EQ(session.Lesson().Title, "Урок 5") << "not before the student says so";
        ask->button(answer)->click();
        ASSERT_TRUE(WaitFor([&] { return student.Form->findChild<QMessageBox*>() == nullptr; }));
    }
    EXPECT_EQ(session.Lesson().Title, "Подмена");
    ASSERT_TRUE(stranger.SendTo(port, lessonTitled("Урок 6", 'c')));
    ASSERT_TRUE(WaitFor([&] { return session.Lesson().Title == "Урок 6"; }));
    EXPECT_EQ(student.Form->findChild<QMessageBox*>(), nullptr);
}

// In a signed class the loss task's byte goes to the student's own copy
// alone, which takes it without a signature: its descrambler sees the
// byte with the bit lost, and the other copy Host names sees nothing.
TEST(PracticumWindow, TheLossTaskSendsToThisCopyAloneAndItTakesItsOwnBitsInASignedClass)
{
    TCopy other("другой");
    TCopy student("s");
    student.Host.Settings.TrustKey = KeyHex(PublicKeyOf(NewKeySeed()));
    student.Host.Link.RestartService(student.Host.Link.ServicePort());
    student.Host.Settings.HostPort = other.Host.Link.ServicePort();
    TLesson lesson;
    lesson.Title = "Урок";
    lesson.Salt = std::string(16, 'l');
    lesson.Tasks.push_back({ { TTaskKind::FindLoss, 3, 41 } });
    student.Form->Tasks->ShowLesson(lesson, std::nullopt);
    TForm_scrembler* scrembler = student.Host.OpenScrembler();
    student.Host.OpenDescrembler();

    student.Form->Tasks->SelectTask(0);
    Click(student.Form->Tasks->Button_start);
    const TLossTask loss = LossOf(student.Form->Tasks->Session().SeedOf(0));
    scrembler->PageControl1->setCurrentIndex(0);
    scrembler->Edit1->setText(FromWin1251(std::string(1, static_cast<char>(loss.Plain))));
    QTest::keyClick(scrembler->Edit1, Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return !scrembler->Busy(); }));
    // The letter and the closing 13, less the lost bit.
    ASSERT_TRUE(WaitFor([&] { return student.Form->Tasks->Session().BitsReceived() >= 15; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(student.Form->Tasks->Session().BitsReceived(), 15u);
    EXPECT_EQ(other.Host.BitsDispatched, 0) << "nothing to the group";
    EXPECT_EQ(student.Host.Link.RefusedDatagrams(), 0u);

    Answer(student.Form, 0, QString::number(loss.Position));
    EXPECT_EQ(student.Form->Tasks->Label_result->text(), kRight);
    // Checked: the copy sends to Host again.
    student.Host.Link.SendBit(1);
    EXPECT_TRUE(WaitFor([&] { return other.Host.BitsDispatched == 1; }));
}

// A list that identifies students by e-mail: a result under the whole
// address and one under its first part are the same student's row.
TEST(PracticumWindow, AStudentOfTheListHasOneRowWhicheverLoginOfHisCame)
{
    TCopy teacher("учитель");
    TForm_class* roll = teacher.OpenClass();
    const std::uint32_t id = GiveLesson(teacher, 2, 3);
    TClassList list = ReadClassList("First name,Last name,Email address\nАнна,Иванова,anna@school.example\n");
    roll->SetClassList(std::move(list));
    const auto port = static_cast<std::uint16_t>(teacher.Host.Link.ServicePort());
    TLoopbackSocket student("127.0.0.1");
    ASSERT_TRUE(student.SendTo(port, ResultDatagram({ id, 1, true, 3, "anna" })));
    ASSERT_TRUE(student.SendTo(port, ResultDatagram({ id, 2, true, 2, "anna@school.example" })));
    ASSERT_TRUE(WaitFor([&] { return roll->Roll().Rows().size() == 1 && roll->Roll().Rows()[0].Checks == 2; }));
    EXPECT_EQ(roll->Roll().Rows()[0].Points, 5);
}
