#include "common/win1251.h"
#include "core/lesson_file.h"
#include "lab/class_window.h"
#include "lab/practicum.h"
#include "lab/practicum_composer.h"
#include "lab/practicum_student_page.h"
#include "lab/replay_window.h"
#include "net/capture_replay.h"
#include "net/datagram_format.h"
#include "tests/net/capture_files.h"
#include "tests/support/wait.h"
#include "tests/support/workbench_host.h"

#include <QComboBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr TEndpoint kTeacher { 0x7F000005, 40000 }; // 127.0.0.5
constexpr TEndpoint kStudent { 0x7F000006, 40001 }; // 127.0.0.6
constexpr TEndpoint kService { 0x7F000001, 5555 };

// Fixed title, salt and seed give the same lesson on each call. The letter k is 0x6B, so four
// bytes of the salt read as 0x6B6B6B6B, the first value of the result datagram in the tshark test.
std::string LessonText()
{
    TLesson lesson;
    lesson.Title = "Урок";
    lesson.Salt = std::string(16, 'k');
    lesson.Tasks.push_back({ { TTaskKind::FindLoss, 2, 7 } });
    return WriteLesson(lesson);
}

} // namespace

TEST(PracticumCapture, TsharkDecodesTheLessonAndTheResult)
{
    const QString tshark = QStandardPaths::findExecutable(QStringLiteral("tshark"));
    if (tshark.isEmpty())
        GTEST_SKIP() << "tshark is not installed (./test.sh installs it)";
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("practicum.pcap"));
    const std::string name = ToWin1251(QStringLiteral("Ева"));
    // DLT_RAW means that a frame begins with its IP header, with no link layer before it. The last
    // two payloads are broken on purpose: a result cut off after two bytes, and a letter that
    // starts no known datagram.
    WriteCapture(path, DLT_RAW,
        { Ipv4UdpFrame(kTeacher, kService, LessonDatagram(4242, LessonText())),
            Ipv4UdpFrame(kStudent, kService, ResultDatagram({ 0x6B6B6B6B, 2, true, 3, name })),
            Ipv4UdpFrame(kStudent, kService, "r\x01\x02"), Ipv4UdpFrame(kStudent, kService, "q") });
    // The -e options fix the column order: kind, reply port, task, right, points, name, expert
    // group. tshark separates the columns with tabs and leaves a column empty when the frame lacks
    // that field.
    QProcess process;
    process.start(tshark,
        { QStringLiteral("-r"), path, QStringLiteral("-X"),
            QStringLiteral("lua_script:" STREAMLAB_DISSECTOR_PATH), QStringLiteral("-o"),
            QStringLiteral("streamlab.port:5555"), QStringLiteral("-T"), QStringLiteral("fields"),
            QStringLiteral("-e"), QStringLiteral("streamlab.kind"), QStringLiteral("-e"),
            QStringLiteral("streamlab.reply_port"), QStringLiteral("-e"), QStringLiteral("streamlab.task"),
            QStringLiteral("-e"), QStringLiteral("streamlab.right"), QStringLiteral("-e"),
            QStringLiteral("streamlab.points"), QStringLiteral("-e"), QStringLiteral("streamlab.name"),
            QStringLiteral("-e"), QStringLiteral("_ws.expert.group") });
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_FALSE(out.contains(QStringLiteral("Lua"))) << out.toStdString();
    // Seven columns make six tabs in each row. The result for task 2, right, 3 points gives 2, 1
    // and 3 after an empty reply port. Only the two broken frames fill the expert column, and the
    // last one has no kind either.
    const QStringList expected
        = { QStringLiteral("lesson\t4242\t\t\t\t\t"), QStringLiteral("result\t\t2\t1\t3\tЕва\t"),
              QStringLiteral("result\t\t\t\t\t\t117440512"), QStringLiteral("\t\t\t\t\t\t117440512") };
    // Skipping empty parts drops the piece after the final newline. The row of the unknown
    // datagram stays, since it still holds its tabs.
    EXPECT_EQ(out.split(u'\n', Qt::SkipEmptyParts), expected) << out.toStdString();
}

TEST(PracticumCapture, TsharkDecodesATestsAnswerAndVerdict)
{
    const QString tshark = QStandardPaths::findExecutable(QStringLiteral("tshark"));
    if (tshark.isEmpty())
        GTEST_SKIP() << "tshark is not installed (./test.sh installs it)";
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("test.pcap"));
    const std::string name = ToWin1251(QStringLiteral("Ева"));
    WriteCapture(path, DLT_RAW,
        { Ipv4UdpFrame(kStudent, kService, AnswerDatagram({ 4243, 0x6B6B6B6B, 2, "1", "01101001", name })),
            Ipv4UdpFrame(kTeacher, kService, VerdictDatagram({ 0x6B6B6B6B, 2, TVerdictKind::Wrong, 0, 2, 1, name })),
            Ipv4UdpFrame(kStudent, kService, AnswerDatagram({ 4243, 0x6B6B6B6B, 2, "1", "", name }).substr(0, 12)) });
    QProcess process;
    QStringList arguments { QStringLiteral("-r"), path, QStringLiteral("-X"),
        QStringLiteral("lua_script:" STREAMLAB_DISSECTOR_PATH), QStringLiteral("-o"), QStringLiteral("streamlab.port:5555"),
        QStringLiteral("-T"), QStringLiteral("fields") };
    for (const char* field : { "streamlab.kind", "streamlab.reply_port", "streamlab.task", "streamlab.answer",
             "streamlab.verdict", "streamlab.cost", "streamlab.tries_left", "streamlab.name", "_ws.expert.group" })
        arguments << QStringLiteral("-e") << QString::fromLatin1(field);
    process.start(tshark, arguments);
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_FALSE(out.contains(QStringLiteral("Lua"))) << out.toStdString();
    const QStringList expected = { QStringLiteral("answer\t4243\t2\t1,01101001\t\t\t\tЕва\t"),
        QStringLiteral("verdict\t\t2\t\t0\t2\t1\tЕва\t"), QStringLiteral("answer\t4243\t2\t\t\t\t\t\t117440512") };
    EXPECT_EQ(out.split(u'\n', Qt::SkipEmptyParts), expected) << out.toStdString();
}

// A recorded lesson replayed while "Класс" is open: the practicum takes the
// lesson with its teacher; the recorded results go to a "Класс" of the
// recording's own, graded by the recorded lesson at their recorded times,
// and the live table stays as it was.
TEST(PracticumCapture, ReplayedResultsOpenAClassOfTheirOwnAndLeaveTheLiveOneAsItWas)
{
    TWorkbenchHost host;
    auto* practicum = new TForm_practicum(host.Workbench, host.Settings, "s");
    host.Area.addSubWindow(practicum);
    const TLesson lesson = ReadLesson(LessonText());
    host.Workbench.GivenLessons.push_back(lesson);
    auto* live = new TForm_class(host.Workbench);
    host.Area.addSubWindow(live);
    live->show();
    host.Link.DispatchDatagram(ResultDatagram({ lesson.Id(), 1, true, 2, "x" }), kStudent);
    ASSERT_EQ(live->Roll().Rows().size(), 1u);
    const QDateTime heard = live->Roll().Rows()[0].LastHeard;

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("урок.pcap"));
    constexpr std::int64_t kRecordedUs = 1'700'000'000'000'000;
    WriteCapture(path, DLT_RAW,
        { Ipv4UdpFrame(kTeacher, kService, LessonDatagram(4242, LessonText())),
            Ipv4UdpFrame(kStudent, kService, ResultDatagram({ lesson.Id(), 1, true, 2, "x" })),
            Ipv4UdpFrame(kStudent, kService, ResultDatagram({ lesson.Id(), 1, true, 2, "y" })) },
        kRecordedUs);
    auto* replay = new TForm_replay(&host.Area, host.Workbench, path);
    ASSERT_TRUE(WaitFor([&] { return replay->Loaded(); }));
    replay->ComboBox_pace->setCurrentIndex(2);
    replay->Play();
    ASSERT_TRUE(WaitFor([&] { return !replay->Playing() && !host.Link.DispatchPending(); }));
    EXPECT_EQ(practicum->Tasks->Session().Lesson().Title, "Урок");

    TForm_class* recorded = replay->RecordedClass();
    ASSERT_NE(recorded, nullptr);
    EXPECT_TRUE(recorded->Recorded());
    ASSERT_EQ(recorded->Roll().Rows().size(), 2u);
    EXPECT_EQ(recorded->Roll().Rows()[0].Points, 2);
    EXPECT_EQ(recorded->Roll().Rows()[0].LastHeard.toMSecsSinceEpoch(), kRecordedUs / 1000 + 1);
    ASSERT_EQ(live->Roll().Rows().size(), 1u);
    EXPECT_EQ(live->Roll().Rows()[0].Checks, 1);
    EXPECT_EQ(live->Roll().Rows()[0].LastHeard, heard);
    delete replay;
}
