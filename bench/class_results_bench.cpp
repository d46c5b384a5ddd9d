// The teacher's copy with its "Класс" open while its scrambler sends a long
// line to its own descrambler at full speed: 10,000 result datagrams from
// 30 students arrive meanwhile. Bits per second and the longest the
// user-interface thread went unanswered, next to the same line with no
// results arriving.

#include "core/lesson_file.h"
#include "lab/class_window.h"
#include "net/datagram_format.h"
#include "tests/support/wait.h"
#include "tests/support/workbench_host.h"
#include "windows/start_reg_edit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <arpa/inet.h>
#include <atomic>
#include <cstdio>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kStudents = 30;
constexpr int kResults = 10000;
constexpr int kLine = 2000; // characters: 16,008 bits with the closing 13

// 30 students, each on a socket of its own, taking turns.
void SendResults(int port, std::uint32_t lesson, std::atomic<int>& sent)
{
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::vector<int> sockets;
    for (int s = 0; s < kStudents; ++s)
        sockets.push_back(::socket(AF_INET, SOCK_DGRAM, 0));
    for (int i = 0; i < kResults; ++i) {
        const int student = i % kStudents;
        // Two answers in three right, worth their task's 3 points; a wrong
        // one earns none.
        const bool right = i % 3 != 0;
        const std::string datagram = ResultDatagram(
            { lesson, 1 + (i / kStudents) % 5, right, right ? 3 : 0, "student" + std::to_string(student) });
        (void)!::sendto(sockets[static_cast<std::size_t>(student)], datagram.data(), datagram.size(), 0,
            reinterpret_cast<const sockaddr*>(&to), sizeof to);
        sent.fetch_add(1);
        if (i % 100 == 99) // a class, not a flood: about 100 results per millisecond at most
            std::this_thread::yield();
    }
    for (const int s : sockets)
        ::close(s);
}

struct TFigures {
    double BitsPerSecond = 0;
    double LongestWaitMs = 0;
    int ResultsTaken = 0;
};

TFigures Run(bool withResults)
{
    TWorkbenchHost host;
    TForm_scrembler* scrembler = host.OpenScrembler();
    host.OpenDescrembler();
    // The lesson of five tasks the results are for, as if this copy had sent it.
    TLesson lesson;
    lesson.Title = "Урок";
    lesson.Salt = std::string(16, '0');
    for (std::uint32_t t = 0; t < 5; ++t)
        lesson.Tasks.push_back({ { TTaskKind::FindLoss, 3, t } });
    host.Workbench.GivenLessons.push_back(lesson);
    QPointer<TForm_class> roll = new TForm_class(host.Workbench);
    host.Area.addSubWindow(roll);
    roll->show();
    scrembler->JvSpinEdit_Start_Reg->SetValue(1);
    scrembler->PageControl1->setCurrentIndex(0);
    scrembler->Edit1->setText(QString(kLine, QLatin1Char('x')));
    const int bits = (kLine + 1) * 8;

    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longest = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, &ticks, [&] {
        longest = std::max(longest, clock.elapsed() - lastTick);
        lastTick = clock.elapsed();
    });
    std::atomic<int> sent { 0 };
    clock.start();
    ticks.start(1);
    std::thread students;
    if (withResults)
        students = std::thread([&] { SendResults(host.Link.ServicePort(), lesson.Id(), sent); });
    QTest::keyClick(scrembler->Edit1, Qt::Key_Return);
    WaitFor([&] { return !scrembler->Busy() && host.BitsDispatched >= bits; }, 300000);
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    if (students.joinable())
        students.join();
    const auto taken = [&] {
        int checks = 0;
        for (const TRollRow& row : roll->Roll().Rows())
            checks += row.Checks;
        return checks;
    };
    // The kernel may have dropped some: those never come.
    WaitFor([&] { return taken() >= sent.load(); }, 3000);
    TFigures figures;
    figures.BitsPerSecond = host.BitsDispatched / seconds;
    figures.LongestWaitMs = static_cast<double>(longest);
    figures.ResultsTaken = taken();
    delete roll.data();
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Turns, so that neither run has the machine to itself alone.
    for (int round = 0; round < 2; ++round) {
        const TFigures bare = Run(false);
        const TFigures busy = Run(true);
        std::printf(
            "no results:                      %8.0f bits/s, longest wait of the user interface %5.1f ms\n",
            bare.BitsPerSecond, bare.LongestWaitMs);
        std::printf("%d results from %d students: %8.0f bits/s, longest wait of the user interface %5.1f ms, "
                    "%d results in the class table\n",
            kResults, kStudents, busy.BitsPerSecond, busy.LongestWaitMs, busy.ResultsTaken);
    }
    return 0;
}
