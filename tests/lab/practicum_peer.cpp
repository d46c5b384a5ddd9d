// One copy of the program with its practicum in a test network's host:
// the teacher (its "Класс", its practicum's composer, its scrambler) or a
// student (its practicum).
//
//   practicum_peer teacher|student NAME GROUP PORT
//
// Every copy sends to and listens on GROUP:PORT; prints "ready" once the
// group is joined, then obeys lines on its standard input:
//   teacher: lesson       composes a find-start task (start value 77, 4
//                         points, 5 tries, a wrong one costs 1) and sends
//                         it to the class; prints "sent"
//            sentence [A] the scrambler sends the sentence from 77 (to the
//                         address A alone, else to the group); prints "sent"
//            lossy        the same to the group, losing its 21st bit
//            rows         prints "rows N S": students in "Класс", and how
//                         many of them solved a task
//            refused      prints "refused N": results "Класс" refused
//            row NAME     prints "row P S C M" for NAME's row: points,
//                         solved, checks, and 1 when bits were missing
//                         ("row none" without one)
//   student: state        prints "state L B": 1 when the lesson came, and
//                         the bits received since
//            check V      checks V as the task's answer in the window, which
//                         sends the result; prints "verdict right|wrong|missed"
//            forge D T P  sends the teacher a result of lesson id + D, task
//                         T, right, P points in this student's name; prints
//                         "forged"
// It ends when its standard input closes.
#include "common/win1251.h"
#include "lab/class_window.h"
#include "lab/practicum.h"
#include "lab/practicum_composer.h"
#include "lab/practicum_student_page.h"
#include "net/datagram_format.h"
#include "net/host_address.h"
#include "tests/support/wait.h"
#include "tests/support/workbench_host.h"
#include "windows/start_reg_edit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

void Print(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

const QString kSentence = QStringLiteral("Привет, класс");

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 5)
        return 2;
    const bool teacher = std::string(argv[1]) == "teacher";
    const std::string name = ToWin1251(QString::fromUtf8(argv[2]));
    const int port = std::stoi(argv[4]);

    TWorkbenchHost host;
    host.Settings.Host = argv[3];
    host.Settings.HostPort = port;
    host.Link.RestartService(port);
    QPointer<TForm_practicum> practicum = new TForm_practicum(host.Workbench, host.Settings, name);
    host.Area.addSubWindow(practicum);
    practicum->show();
    QPointer<TForm_class> roll;
    if (teacher) {
        roll = new TForm_class(host.Workbench);
        host.Area.addSubWindow(roll);
        roll->show();
    }
    TForm_scrembler* scrembler = teacher ? host.OpenScrembler() : nullptr;
    Print("ready");

    std::string pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &input, [&] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (line == "lesson") {
                practicum->PageControl->setCurrentIndex(1);
                practicum->Composer->ComboBox_kind->setCurrentIndex(
                    practicum->Composer->ComboBox_kind->findData(static_cast<int>(TTaskKind::FindStart)));
                practicum->Composer->Edit_sentence->setText(kSentence);
                practicum->Composer->SpinEdit_start->setValue(77);
                practicum->Composer->SpinEdit_points->setValue(4);
                practicum->Composer->SpinEdit_tries->setValue(5);
                practicum->Composer->SpinEdit_wrong_cost->setValue(1);
                practicum->Composer->Button_add->click();
                practicum->Composer->Button_send->click();
                Print("sent");
            } else if (line.starts_with("sentence") || line == "lossy") {
                const std::string group = host.Settings.Host;
                if (line.starts_with("sentence "))
                    host.Settings.Host = line.substr(9);
                if (line == "lossy")
                    host.Link.BitStage().Faults().ArmLossAfter(20);
                scrembler->JvSpinEdit_Start_Reg->SetValue(0);
                scrembler->JvSpinEdit_Start_Reg->SetValue(77);
                scrembler->PageControl1->setCurrentIndex(0);
                scrembler->Edit1->setText(kSentence);
                QTest::keyClick(scrembler->Edit1, Qt::Key_Return);
                WaitFor([&] { return !scrembler->Busy(); }, 60000);
                if (host.Settings.Host != group) {
                    // The sender check follows Host again.
                    host.Settings.Host = group;
                    host.Link.RestartService(port);
                }
                Print("sent");
            } else if (line == "rows") {
                int solved = 0;
                for (const TRollRow& row : roll->Roll().Rows())
                    solved += row.Solved > 0 ? 1 : 0;
                Print("rows " + std::to_string(roll->Roll().Rows().size()) + " " + std::to_string(solved));
            } else if (line == "refused") {
                Print("refused " + std::to_string(roll->Roll().Refused()));
            } else if (line.starts_with("row ")) {
                const std::string wanted = ToWin1251(QString::fromUtf8(line.substr(4)));
                std::string shown = "row none";
                for (const TRollRow& row : roll->Roll().Rows())
                    if (row.Name == wanted)
                        shown = "row " + std::to_string(row.Points) + " " + std::to_string(row.Solved) + " "
                            + std::to_string(row.Checks) + (row.Missed ? " 1" : " 0");
                Print(shown);
            } else if (line.starts_with("forge ")) {
                unsigned delta = 0;
                int task = 0;
                int points = 0;
                std::sscanf(line.c_str() + 6, "%u %d %d", &delta, &task, &points);
                const TPracticumSession& session = practicum->Tasks->Session();
                host.Link.SendDatagramTo(ResolveHost("198.18.0.1"), static_cast<std::uint16_t>(port),
                    ResultDatagram({ session.Lesson().Id() + delta, task, true, points, name }));
                Print("forged");
            } else if (line == "state") {
                Print(std::string("state ") + (practicum->Tasks->Session().HasLesson() ? "1 " : "0 ")
                    + std::to_string(practicum->Tasks->Session().BitsReceived()));
            } else if (line.starts_with("check ")) {
                practicum->Tasks->SelectTask(0);
                practicum->Tasks->Edit_answer1->setText(QString::fromStdString(line.substr(6)));
                practicum->Tasks->Button_check->click();
                const TTaskProgress& progress = practicum->Tasks->Session().Progress(0);
                Print(std::string("verdict ") + (progress.Solved ? "right" : progress.Missed ? "missed" : "wrong"));
            }
        }
    });
    return app.exec();
}
