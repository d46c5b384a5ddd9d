#include "app/main_window.h"
#include "common/error_report.h"
#include "lab/lesson_recording.h"
#include "lab/replay_window.h"
#include "net/capture_reader.h"
#include "tests/net/capture_files.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/key_typing.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/wait.h"
#include "windows/chat.h"
#include "windows/descrembler.h"
#include "windows/memo.h"
#include "windows/scrembler.h"
#include "windows/start_reg_edit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace {

// A line "AB" and its carriage return from register 1, as they go on the
// wire (least significant bit first).
const QString kWireBitsOfAB = QStringLiteral("100001000101011011001001");

// One copy of the program in a working folder of its own, sending to its
// own port, logged in.
class LessonTest : public TMainWindowTest {
protected:
    // A fresh copy (the one before goes), with its scrambler, descrambler
    // and chat windows open on register 1.
    TForm_main& FreshCopy()
    {
        m_form.reset();
        m_port = WriteLoopbackNetCfg();
        FreshForm().SetLoggedIn(true);
        m_form->AScrembler->trigger();
        m_form->ADeScrembler->trigger();
        m_form->AChat->trigger();
        Registry().Form_scrembler->JvSpinEdit_Start_Reg->SetValue(1);
        Registry().Form_descrembler->JvSpinEdit_Start_Reg->SetValue(1);
        return *m_form;
    }

    TWindowRegistry& Registry() { return m_form->Registry(); }
    QString Descrambled() { return MemoText(Registry().Form_descrembler->Memo1); }
    QString ChatShown() { return MemoText(Registry().Form_chat->Memo1); }
    QLabel* Status() { return m_form->statusBar()->findChild<QLabel*>(QStringLiteral("RecordingStatus")); }

    void SendAB()
    {
        auto* scrembler = Registry().Form_scrembler.data();
        scrembler->PageControl1->setCurrentIndex(0);
        scrembler->Edit1->setText(QStringLiteral("AB"));
        QTest::keyClick(scrembler->Edit1, Qt::Key_Return);
        ASSERT_TRUE(WaitFor([&] { return Descrambled() == QStringLiteral("AB\r\n") && !scrembler->Busy(); }));
    }

    void SendChatLine(const QString& line)
    {
        TypeKeys(Registry().Form_chat->Edit1, line);
        QTest::keyClick(Registry().Form_chat->Edit1, Qt::Key_Return);
    }

    // Records AB and a chat line "Привет" through the menu action, as a
    // teacher does; returns the file.
    QString RecordLesson()
    {
        TForm_main& form = FreshCopy();
        QString proposed;
        QString path;
        WhenModal<QFileDialog>([&](QFileDialog& dialog) {
            proposed = dialog.selectedFiles().value(0);
            path = m_dir.filePath(QStringLiteral("урок.pcap"));
            dialog.selectFile(path);
            static_cast<QDialog&>(dialog).accept();
        });
        form.ARecordLesson->trigger();
        EXPECT_EQ(QFileInfo(proposed).absolutePath(), QFileInfo(m_dir.path()).absoluteFilePath());
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^урок-\\d{4}-\\d\\d-\\d\\d-\\d{4}\\.pcap$"))
                        .match(QFileInfo(proposed).fileName())
                        .hasMatch())
            << proposed.toStdString();
        EXPECT_TRUE(form.ARecordLesson->isChecked());
        EXPECT_EQ(form.ARecordLesson->text(), QStringLiteral("Остановить запись"));
        EXPECT_TRUE(Status()->isVisible());

        SendAB();
        SendChatLine(QStringLiteral("Привет"));
        // Sent to itself, each datagram is on the wire, and in the file, once.
        EXPECT_TRUE(WaitFor([&] {
            return Status()->text() == QStringLiteral("Запись: урок.pcap (25 датаграмм)");
        })) << Status()->text().toStdString();
        // The box takes the line at its next screen frame.
        EXPECT_TRUE(WaitFor([&] { return ChatShown().contains(QStringLiteral("Привет")); }));

        form.ARecordLesson->trigger();
        EXPECT_FALSE(form.ARecordLesson->isChecked());
        EXPECT_EQ(form.ARecordLesson->text(), QStringLiteral("Запись урока…"));
        EXPECT_FALSE(Status()->isVisible());
        return path;
    }

    // Replays the capture's one flow into a fresh copy at the given pace.
    void ReplayIntoFreshCopy(const QString& path, int pace)
    {
        TForm_main& form = FreshCopy();
        TForm_replay* replay = form.LessonReplay->Open(path);
        ASSERT_EQ(replay->FlowGrid->rowCount(), 1);
        EXPECT_EQ(replay->FlowGrid->item(0, 1)->text(), QStringLiteral("127.0.0.1:%1").arg(m_port_recorded));
        EXPECT_EQ(replay->FlowGrid->item(0, 2)->text(), QStringLiteral("25"));
        EXPECT_EQ(replay->FlowGrid->item(0, 3)->text(), QStringLiteral("24"));
        EXPECT_EQ(replay->FlowGrid->item(0, 4)->text(), QStringLiteral("1"));
        replay->PaceBox->setCurrentIndex(pace);
        QTest::mouseClick(replay->PlayButton, Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] {
            return Descrambled() == QStringLiteral("AB\r\n")
                && ChatShown().contains(QStringLiteral("Привет"));
        })) << Descrambled().toStdString();
        ASSERT_TRUE(WaitFor([&] { return !replay->Playing(); }));
        EXPECT_EQ(replay->ProgressLabel->text(), QStringLiteral("Воспроизведено: 25 из 25"));
        EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QStringLiteral("; ")).toStdString();
    }

    int m_port = 0;
    int m_port_recorded = 0;
};

TEST_F(LessonTest, TheLabActionsAreGatedByLoginInTheMenuAndTheToolBar)
{
    FreshCopy();
    m_form->SetLoggedIn(false);
    for (QAction* action : { m_form->ARecordLesson, m_form->AReplayLesson }) {
        EXPECT_FALSE(action->isEnabled());
        EXPECT_TRUE(m_form->LabMenu->actions().contains(action));
        EXPECT_TRUE(
            m_form->findChild<QToolBar*>(QStringLiteral("WindowsToolBar"))->actions().contains(action));
    }
    EXPECT_EQ(m_form->AReplayLesson->text(), QStringLiteral("Воспроизвести запись…"));
    m_form->SetLoggedIn(true);
    EXPECT_TRUE(m_form->ARecordLesson->isEnabled());
    EXPECT_TRUE(m_form->AReplayLesson->isEnabled());
}

TEST_F(LessonTest, ALogoutEndsARecordingUnderWay)
{
    TForm_main& form = FreshCopy();
    const QString path = m_dir.filePath(QStringLiteral("урок.pcap"));
    form.LessonRecording->Start(path);
    SendAB();
    form.ALogout->trigger();
    EXPECT_FALSE(form.LessonRecording->Recording());
    EXPECT_FALSE(form.ARecordLesson->isChecked());
    EXPECT_FALSE(Status()->isVisible());
    EXPECT_EQ(ReadCapture(path).size(), 24u);
}

TEST_F(LessonTest, TsharkDecodesTheRecordedBitsAndChatLine)
{
    const QString tshark = QStandardPaths::findExecutable(QStringLiteral("tshark"));
    if (tshark.isEmpty())
        GTEST_SKIP() << "tshark is not installed (./test.sh installs it)";
    const QString path = RecordLesson();
    QProcess process;
    process.start(tshark,
        { QStringLiteral("-r"), path, QStringLiteral("-X"),
            QStringLiteral("lua_script:" STREAMLAB_DISSECTOR_PATH), QStringLiteral("-o"),
            QStringLiteral("streamlab.port:%1").arg(m_port), QStringLiteral("-T"), QStringLiteral("fields"),
            QStringLiteral("-e"), QStringLiteral("streamlab.bit"), QStringLiteral("-e"),
            QStringLiteral("streamlab.text") });
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QStringList lines
        = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QString bits;
    QStringList texts;
    for (const QString& line : lines) {
        const QStringList fields = line.split(u'\t');
        bits += fields.value(0);
        if (!fields.value(1).isEmpty())
            texts << fields.value(1);
    }
    EXPECT_EQ(bits, kWireBitsOfAB);
    EXPECT_EQ(texts, QStringList { QStringLiteral("Привет") });
}

// Malformed datagrams are the dissector's expert findings, never its own
// errors; "Decode As" reaches a port it was not told of.
TEST_F(LessonTest, TsharkFlagsMalformedDatagramsAndDecodesAsAskedOnAnyPort)
{
    const QString tshark = QStandardPaths::findExecutable(QStringLiteral("tshark"));
    if (tshark.isEmpty())
        GTEST_SKIP() << "tshark is not installed (./test.sh installs it)";
    using namespace std::string_literals;
    const std::vector<std::string> datagrams = { "sx", "c\x05\x00ab"s, "q", "s", "c\x00\x00"s, "s7" };
    std::vector<std::string> frames;
    for (const std::string& d : datagrams)
        frames.push_back(Ipv4UdpFrame({ 0x7F000001, 40000 }, { 0x7F000001, 5555 }, d));
    const QString path = m_dir.filePath(QStringLiteral("odd.pcap"));
    WriteCapture(path, DLT_RAW, frames);
    QProcess process;
    process.start(tshark,
        { QStringLiteral("-r"), path, QStringLiteral("-X"),
            QStringLiteral("lua_script:" STREAMLAB_DISSECTOR_PATH), QStringLiteral("-d"),
            QStringLiteral("udp.port==5555,streamlab"), QStringLiteral("-T"), QStringLiteral("fields"),
            QStringLiteral("-e"), QStringLiteral("streamlab.kind"), QStringLiteral("-e"),
            QStringLiteral("streamlab.bit"), QStringLiteral("-e"), QStringLiteral("_ws.expert.group") });
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0);
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_FALSE(out.contains(QStringLiteral("Lua"))) << out.toStdString();
    // The expert group Malformed is 0x07000000 in Wireshark's numbering.
    const QStringList expected = { QStringLiteral("bit\t\t117440512"), QStringLiteral("chat\t\t117440512"),
        QStringLiteral("\t\t117440512"), QStringLiteral("bit\t\t117440512"), QStringLiteral("chat\t\t"),
        QStringLiteral("bit\t1\t") };
    EXPECT_EQ(out.split(u'\n', Qt::SkipEmptyParts), expected) << out.toStdString();
}

TEST_F(LessonTest, AReplayDrivesTheDescramblerAndTheChatOfAFreshCopy)
{
    const QString path = RecordLesson();
    m_port_recorded = m_port;
    const auto datagrams = ReadCapture(path);
    struct TCase {
        const char* Name;
        int LinkType;
        int Pace;
    };
    for (const TCase c :
        { TCase { "recorded, without pauses", -1, 2 }, TCase { "Ethernet, tenfold", DLT_EN10MB, 1 },
            TCase { "Linux cooked, as recorded", DLT_LINUX_SLL, 0 },
            TCase { "Linux cooked v2", DLT_LINUX_SLL2, 2 } }) {
        SCOPED_TRACE(c.Name);
        QString file = path;
        if (c.LinkType >= 0) {
            std::vector<std::string> frames;
            for (const auto& d : datagrams)
                frames.push_back(FrameOf(c.LinkType, d));
            file = m_dir.filePath(QStringLiteral("converted.pcap"));
            WriteCapture(file, c.LinkType, frames, datagrams.front().TimeUs, 200);
        }
        ReplayIntoFreshCopy(file, c.Pace);
    }
}

TEST_F(LessonTest, StopEndsAReplayMidway)
{
    std::vector<std::string> frames;
    for (int i = 0; i < 8; ++i)
        frames.push_back(Ipv4UdpFrame({ 0x7F000001, 40000 }, { 0x7F000001, 7705 }, "s1"));
    const QString path = m_dir.filePath(QStringLiteral("slow.pcap"));
    WriteCapture(path, DLT_RAW, frames, 1'700'000'000'000'000, 3'600'000'000); // an hour apart
    TForm_main& form = FreshCopy();
    TForm_replay* replay = form.LessonReplay->Open(path);
    QTest::mouseClick(replay->PlayButton, Qt::LeftButton);
    ASSERT_TRUE(
        WaitFor([&] { return replay->ProgressLabel->text() == QStringLiteral("Воспроизведено: 1 из 8"); }));
    EXPECT_TRUE(replay->StopButton->isEnabled());
    QTest::mouseClick(replay->StopButton, Qt::LeftButton);
    EXPECT_FALSE(replay->Playing());
    EXPECT_TRUE(replay->PlayButton->isEnabled());
    EXPECT_EQ(replay->ProgressLabel->text(), QStringLiteral("Воспроизведено: 1 из 8"));
}

TEST_F(LessonTest, ADamagedFileIsReportedAndNothingOfItDispatched)
{
    std::vector<std::string> frames;
    for (int i = 0; i < 16; ++i)
        frames.push_back(Ipv4UdpFrame({ 0x7F000001, 40000 }, { 0x7F000001, 7705 }, i % 2 ? "s1" : "s0"));
    const QString path = m_dir.filePath(QStringLiteral("cut.pcap"));
    WriteCapture(path, DLT_RAW, frames);
    const QByteArray whole = FileBytes(path);
    WriteBytes(path, whole.left(whole.size() - 3));

    TForm_main& form = FreshCopy();
    WhenModal<QFileDialog>([&](QFileDialog& dialog) {
        dialog.selectFile(path);
        static_cast<QDialog&>(dialog).accept();
    });
    form.AReplayLesson->trigger();
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_TRUE(m_errors[0].contains(path)) << m_errors[0].toStdString();
    EXPECT_TRUE(m_errors[0].contains(QStringLiteral("запись 16 повреждена"))) << m_errors[0].toStdString();
    EXPECT_EQ(form.LessonReplay->Window(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(Descrambled(), QString());
}

// A file-size limit stands in for a full disk.
TEST_F(LessonTest, AWriteFailureStopsTheRecordingWithTheErrorReport)
{
    TForm_main& form = FreshCopy();
    const QString path = m_dir.filePath(QStringLiteral("full.pcap"));
    form.LessonRecording->Start(path);
    {
        const TFileSizeLimit limit(2000);
        for (int line = 0; line < 100 && form.LessonRecording->Recording(); ++line) {
            SendChatLine(QStringLiteral("строка %1 урока, которая не поместится").arg(line));
            WaitFor([&] { return !form.LessonRecording->Recording() || ChatShown().count(u'\n') >= line; });
        }
    }

    ASSERT_FALSE(form.LessonRecording->Recording());
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_TRUE(m_errors[0].contains(path)) << m_errors[0].toStdString();
    EXPECT_FALSE(form.ARecordLesson->isChecked());
    EXPECT_FALSE(Status()->isVisible());
    const auto read = ReadCapture(path);
    EXPECT_GT(read.size(), 0u);
    for (const auto& d : read)
        EXPECT_EQ(d.Payload[0], 'c');
}

} // namespace
