/*
 * Runs the real main window over loopback and checks that what it sends can be recorded to a pcap
 * file and played back into another copy. Data goes from the scrambler and chat edits through the
 * copy's own port into the recording, and later from the file through the replay window into the
 * descrambler and chat memos. The fixture holds one program copy at a time in m_form, and each
 * FreshCopy() replaces it, so pointers to its windows and the value of m_port hold just until the
 * next call. Other tests build their captures by hand to control timing, flows and damage, or let
 * tshark judge the recorded bytes.
 */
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

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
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
#include <QTableView>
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
        // The old copy is destroyed before the next port is written and the next form is built, so
        // two copies never live at once. Windows and pointers taken from the earlier form are
        // invalid from here on.
        m_form.reset();
        m_port = WriteLoopbackNetCfg();
        // Login comes before the triggers because a disabled QAction ignores trigger(), and the
        // lab actions stay disabled while logged out.
        FreshForm().SetLoggedIn(true);
        m_form->AScrembler->trigger();
        m_form->ADeScrembler->trigger();
        m_form->AChat->trigger();
        // Both ends must begin with the same register, or the descrambler does not recover the
        // text. The value 1 is also what kWireBitsOfAB was worked out for.
        Registry().Form_scrembler->JvSpinEdit_Start_Reg->SetValue(1);
        Registry().Form_descrembler->JvSpinEdit_Start_Reg->SetValue(1);
        return *m_form;
    }

    // Looked up through m_form on each call, so these helpers follow the current copy after
    // FreshCopy() has replaced the one before.
    TWindowRegistry& Registry() { return m_form->Registry(); }
    QString Descrambled() { return MemoText(Registry().Form_descrembler->Memo1); }
    QString ChatShown() { return MemoText(Registry().Form_chat->Memo1); }
    // Found by object name; findChild gives null when no such label exists, and the callers
    // dereference the result without a check.
    QLabel* Status() { return m_form->statusBar()->findChild<QLabel*>(QStringLiteral("RecordingStatus")); }

    // Sends one line through the whole loop and returns once it has come back. The fatal assertion
    // leaves just this function, so a calling test carries on after a failure here.
    void SendAB()
    {
        auto* scrembler = Registry().Form_scrembler.data();
        scrembler->PageControl1->setCurrentIndex(0);
        scrembler->Edit1->setText(QStringLiteral("AB"));
        QTest::keyClick(scrembler->Edit1, Qt::Key_Return);
        // The CR that ends the line is shown as CR LF. Waiting for Busy() to clear as well means
        // that no bit of this line is still to be sent when the caller goes on to a chat line or a
        // logout.
        ASSERT_TRUE(WaitFor([&] { return Descrambled() == QStringLiteral("AB\r\n") && !scrembler->Busy(); }));
    }

    // Returns without waiting for the line to arrive; callers wait for its effect themselves.
    void SendChatLine(const QString& line)
    {
        TypeKeys(Registry().Form_chat->Edit1, line);
        QTest::keyClick(Registry().Form_chat->Edit1, Qt::Key_Return);
    }

    // Records AB and a chat line "Привет" through the menu action, as a
    // teacher does; returns the file.
    QString RecordLesson()
    {
        // The checks here are EXPECT and not ASSERT, since a fatal gtest assertion needs a
        // function that returns void and this one returns the path.
        TForm_main& form = FreshCopy();
        QString proposed;
        QString path;
        // The handler has to be set up before the action is triggered, because the modal dialog
        // holds trigger() until it is closed. The proposed name is read first, as selectFile()
        // then replaces it.
        WhenModal<QFileDialog>([&](QFileDialog& dialog) {
            proposed = dialog.selectedFiles().value(0);
            path = m_dir.filePath(QStringLiteral("урок.pcap"));
            dialog.selectFile(path);
            // accept() is protected in QFileDialog but public in QDialog. The cast makes the call
            // compile, and being virtual it still runs the file dialog's own version.
            static_cast<QDialog&>(dialog).accept();
        });
        form.ARecordLesson->trigger();
        EXPECT_EQ(QFileInfo(proposed).absolutePath(), QFileInfo(m_dir.path()).absoluteFilePath());
        // Checks the shape of the name alone, digit groups of 4, 2, 2 and 4, because the value
        // changes from run to run.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^урок-\\d{4}-\\d\\d-\\d\\d-\\d{4}\\.pcap$"))
                        .match(QFileInfo(proposed).fileName())
                        .hasMatch())
            << proposed.toStdString();
        EXPECT_TRUE(form.ARecordLesson->isChecked());
        EXPECT_EQ(form.ARecordLesson->text(), QStringLiteral("Остановить запись"));
        EXPECT_TRUE(Status()->isVisible());

        // The bits go first and the chat line last, an order the cut-file test relies on. Three
        // bytes give 24 one-bit datagrams, and the chat line makes 25.
        SendAB();
        SendChatLine(QStringLiteral("Привет"));
        // Sent to itself, each datagram is on the wire, and in the file, once.
        EXPECT_TRUE(WaitFor([&] {
            return Status()->text() == QStringLiteral("Запись: урок.pcap (25 датаграмм)");
        })) << Status()->text().toStdString();
        // The box takes the line at its next screen frame.
        EXPECT_TRUE(WaitFor([&] { return ChatShown().contains(QStringLiteral("Привет")); }));

        // While a recording runs the same action stops it, so no dialog handler is needed this
        // time.
        form.ARecordLesson->trigger();
        EXPECT_FALSE(form.ARecordLesson->isChecked());
        EXPECT_EQ(form.ARecordLesson->text(), QStringLiteral("Запись урока…"));
        EXPECT_FALSE(Status()->isVisible());
        return path;
    }

    // Opens the replay window of path and waits until it has read the file.
    TForm_replay* OpenReplay(const QString& path)
    {
        // Suits files that load. When a read fails or is cancelled the window goes away, so those
        // tests call Open() or the menu action and wait for Window() to become null instead.
        TForm_replay* replay = m_form->LessonReplay->Open(path);
        EXPECT_TRUE(WaitFor([&] { return replay->Loaded(); }));
        return replay;
    }

    static QString Cell(TForm_replay* replay, int row, int column)
    {
        return replay->FlowGrid->model()->index(row, column).data().toString();
    }

    // Replays the capture's one flow into a fresh copy at the given pace.
    void ReplayIntoFreshCopy(const QString& path, int pace)
    {
        // The new copy starts with empty memos, so text found in them below can come from the
        // replay alone. It also overwrites m_port, which is why the recorded port is kept in a
        // field of its own.
        FreshCopy();
        TForm_replay* replay = OpenReplay(path);
        ASSERT_EQ(replay->FlowGrid->model()->rowCount(), 1);
        EXPECT_EQ(Cell(replay, 0, 1), QStringLiteral("127.0.0.1:%1").arg(m_port_recorded));
        // The columns split the flow's 25 datagrams into 24 bits and 1 chat line.
        EXPECT_EQ(Cell(replay, 0, 2), QStringLiteral("25"));
        EXPECT_EQ(Cell(replay, 0, 3), QStringLiteral("24"));
        EXPECT_EQ(Cell(replay, 0, 4), QStringLiteral("1"));
        EXPECT_FALSE(replay->CutLabel->isVisible());
        // The pace is an index into the box: 0 plays as recorded, 1 ten times faster and 2 without
        // pauses.
        replay->PaceBox->setCurrentIndex(pace);
        QTest::mouseClick(replay->PlayButton, Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] {
            return Descrambled() == QStringLiteral("AB\r\n")
                && ChatShown().contains(QStringLiteral("Привет"));
        })) << Descrambled().toStdString();
        // The text can be complete while the replay is still finishing, so its end is awaited
        // before the final count is read.
        ASSERT_TRUE(WaitFor([&] { return !replay->Playing(); }));
        EXPECT_EQ(replay->ProgressLabel->text(), QStringLiteral("Воспроизведено: 25 из 25"));
        EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QStringLiteral("; ")).toStdString();
    }

    // The port of the current copy, written anew by each FreshCopy().
    int m_port = 0;
    // The port of the copy that made the recording. A test must set it from m_port after
    // RecordLesson() and before the next FreshCopy().
    int m_port_recorded = 0;
};

// The menu and the tool bar must hold the same QAction objects, so that one enabled flag governs
// both places.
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
    EXPECT_EQ(m_form->AReplayLesson->iconText(), QStringLiteral("Воспроизвести запись…"));
    m_form->SetLoggedIn(true);
    EXPECT_TRUE(m_form->ARecordLesson->isEnabled());
    EXPECT_TRUE(m_form->AReplayLesson->isEnabled());
}

TEST_F(LessonTest, ALogoutEndsARecordingUnderWay)
{
    TForm_main& form = FreshCopy();
    const QString path = m_dir.filePath(QStringLiteral("урок.pcap"));
    // Started directly on the controller, with no file dialog. SendAB() then returns with all 24
    // bits delivered, so the count read after the logout is exact.
    form.LessonRecording->Start(path);
    SendAB();
    form.ALogout->trigger();
    EXPECT_FALSE(form.LessonRecording->Recording());
    EXPECT_FALSE(form.ARecordLesson->isChecked());
    EXPECT_FALSE(Status()->isVisible());
    EXPECT_EQ(ReadCapture(path).size(), 24u);
}

// The file dialog offers to keep a sample of the refused datagrams; it is
// off until chosen, and the choice is kept for the next recording.
TEST_F(LessonTest, TheFileDialogOffersToKeepRefusedDatagrams)
{
    TForm_main& form = FreshCopy();
    // The first pass expects the box unticked and ticks it; the second expects that tick to have
    // been kept and clears it. Hence the expected first state is the opposite of choose in both
    // passes.
    for (const bool choose : { true, false }) {
        SCOPED_TRACE(choose);
        bool offered = false;
        // Starts at the expected value, so a missing check box is reported once, through offered,
        // and not a second time as a wrong state.
        bool checkedAtFirst = !choose;
        WhenModal<QFileDialog>([&](QFileDialog& dialog) {
            auto* option = dialog.findChild<QCheckBox*>(QStringLiteral("FileChoiceOption"));
            offered = option
                && option->text() == QStringLiteral("Записывать и отклонённые (не больше 10 000)")
                && option->isVisible();
            if (option) {
                checkedAtFirst = option->isChecked();
                option->setChecked(choose);
            }
            // Each pass has its own file name, so the second dialog does not meet an existing file
            // and ask about overwriting it.
            dialog.selectFile(m_dir.filePath(QStringLiteral("атака-%1.pcap").arg(choose)));
            static_cast<QDialog&>(dialog).accept();
        });
        form.ARecordLesson->trigger();
        EXPECT_TRUE(offered);
        EXPECT_EQ(checkedAtFirst, !choose);
        EXPECT_TRUE(form.ARecordLesson->isChecked());
        // Stops the recording, so that the next pass's trigger opens the dialog again.
        form.ARecordLesson->trigger();
    }
}

TEST_F(LessonTest, TsharkDecodesTheRecordedBitsAndChatLine)
{
    const QString tshark = QStandardPaths::findExecutable(QStringLiteral("tshark"));
    if (tshark.isEmpty())
        GTEST_SKIP() << "tshark is not installed (./test.sh installs it)";
    const QString path = RecordLesson();
    QProcess process;
    // The dissector is told the port because each copy has its own. m_port still belongs to the
    // copy that recorded, as no FreshCopy() has followed RecordLesson().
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
    // tshark prints one line per datagram, with the bit and the text separated by a tab. A bit
    // line adds one character to bits; the chat line has an empty first field and adds just its
    // text.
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
    // The payloads stand in the order of the expected lines below. For instance "s" lacks its bit
    // and "q" is of no known kind, while a chat line of zero length is well formed and "s7" reads
    // as bit 1. The s suffix keeps embedded zero bytes, which a plain literal would end at.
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
    // Saved now because every replay below makes a fresh copy and so changes m_port.
    m_port_recorded = m_port;
    const auto datagrams = ReadCapture(path);
    struct TCase {
        const char* Name;
        // A negative value plays the recorded file itself; other values rewrap the same datagrams
        // in that link type's headers.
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
            // The spacing is in microseconds. At 200 apart, 25 datagrams span 24 * 200 = 4800, so
            // even the pace that keeps the recorded pauses ends in about 5 ms.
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
    FreshCopy();
    TForm_replay* replay = OpenReplay(path);
    // The pace box is left at its first setting, which keeps the pauses. The first datagram plays
    // at once and the second is an hour off, so the count rests at 1 while Stop is pressed.
    QTest::mouseClick(replay->PlayButton, Qt::LeftButton);
    ASSERT_TRUE(
        WaitFor([&] { return replay->ProgressLabel->text() == QStringLiteral("Воспроизведено: 1 из 8"); }));
    EXPECT_TRUE(replay->StopButton->isEnabled());
    QTest::mouseClick(replay->StopButton, Qt::LeftButton);
    // Checked without waiting: the click itself must end the replay. The count also stays where it
    // was.
    EXPECT_FALSE(replay->Playing());
    EXPECT_TRUE(replay->PlayButton->isEnabled());
    EXPECT_EQ(replay->ProgressLabel->text(), QStringLiteral("Воспроизведено: 1 из 8"));
}

TEST_F(LessonTest, ADamagedFileIsReportedAndNothingOfItDispatched)
{
    std::vector<std::string> frames;
    for (int i = 0; i < 16; ++i)
        frames.push_back(Ipv4UdpFrame({ 0x7F000001, 40000 }, { 0x7F000001, 7705 }, i % 2 ? "s1" : "s0"));
    const QString path = m_dir.filePath(QStringLiteral("damaged.pcap"));
    WriteCapture(path, DLT_RAW, frames);
    // Each frame is 20 bytes of IPv4 header, 8 of UDP and 2 of payload, 30 in all, after a 16-byte
    // record header. The captured length lies 8 bytes into that header, and its fourth byte is the
    // highest on a little-endian machine, so 0x7F turns 30 into 0x7F00001E.
    QByteArray bytes = FileBytes(path);
    // The last record's captured length is beyond any snapshot length.
    bytes[bytes.size() - 30 - 16 + 8 + 3] = 0x7F;
    WriteBytes(path, bytes);

    TForm_main& form = FreshCopy();
    WhenModal<QFileDialog>([&](QFileDialog& dialog) {
        dialog.selectFile(path);
        static_cast<QDialog&>(dialog).accept();
    });
    form.AReplayLesson->trigger();
    // The menu action opens the window itself, so the test waits for both the report and the
    // window's end.
    ASSERT_TRUE(WaitFor([&] { return !m_errors.isEmpty() && form.LessonReplay->Window() == nullptr; }));
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_TRUE(m_errors[0].contains(path)) << m_errors[0].toStdString();
    EXPECT_TRUE(m_errors[0].contains(QStringLiteral("запись 16 повреждена"))) << m_errors[0].toStdString();
    // Lets queued events run first, so that a datagram already posted would show. The 15 sound
    // records before the damaged one carry enough bits for a whole byte, so a partial replay could
    // leave text behind.
    QCoreApplication::processEvents();
    EXPECT_EQ(Descrambled(), QString());
}

// A recording cut by a crash mid-record: its complete records play, and
// the window says the file was cut.
TEST_F(LessonTest, ACaptureCutMidRecordReplaysItsCompleteRecords)
{
    const QString path = RecordLesson();
    const QByteArray whole = FileBytes(path);
    // Unlike a damaged length, a short last record does not spoil the file: the 24 bit records
    // before it stay playable.
    WriteBytes(path, whole.left(whole.size() - 3)); // into the chat line's record
    FreshCopy();
    TForm_replay* replay = OpenReplay(path);
    EXPECT_TRUE(replay->CutLabel->isVisible());
    EXPECT_EQ(replay->CutLabel->text(),
        QStringLiteral(
            "Файл записи обрезан: его последняя запись неполная. Воспроизводятся полные записи (24)."));
    EXPECT_EQ(Cell(replay, 0, 2), QStringLiteral("24"));
    replay->PaceBox->setCurrentIndex(2);
    QTest::mouseClick(replay->PlayButton, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return Descrambled() == QStringLiteral("AB\r\n") && !replay->Playing(); }));
    EXPECT_EQ(replay->ProgressLabel->text(), QStringLiteral("Воспроизведено: 24 из 24"));
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QStringLiteral("; ")).toStdString();
}

// "Стоп" after 5 bits of "Д" and its CR leaves a byte half assembled; the
// teacher mends the start value and plays again: the replay starts from the
// start of a byte and the register in the start-value box, unless unticked.
TEST_F(LessonTest, AReplayStartsFromTheStartOfAByteAndTheRegister)
{
    TForm_main& form = FreshCopy();
    const QString recorded = m_dir.filePath(QStringLiteral("д-записано.pcap"));
    form.LessonRecording->Start(recorded);
    auto* scrembler = Registry().Form_scrembler.data();
    scrembler->PageControl1->setCurrentIndex(0);
    scrembler->Edit1->setText(QStringLiteral("Д"));
    QTest::keyClick(scrembler->Edit1, Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return Descrambled() == QStringLiteral("Д\r\n") && !scrembler->Busy(); }));
    form.LessonRecording->Stop();
    // The same datagrams, the sixth an hour after the fifth.
    const auto datagrams = ReadCapture(recorded);
    // One byte for the letter and one for the CR make at least 16 one-bit datagrams, so there is a
    // sixth one to delay.
    ASSERT_GE(datagrams.size(), 16u);
    std::vector<std::string> frames;
    std::vector<std::int64_t> times;
    for (std::size_t i = 0; i < datagrams.size(); ++i) {
        frames.push_back(FrameOf(DLT_RAW, datagrams[i]));
        // Times run one microsecond apart, with an hour added from index 5 on. Indexes 0 to 4 play
        // together and the replay then waits, which gives the test a steady point at 5 datagrams
        // to press Stop.
        times.push_back(1'700'000'000'000'000 + std::int64_t(i) + (i >= 5 ? 3'600'000'000 : 0));
    }
    const QString path = m_dir.filePath(QStringLiteral("д.pcap"));
    WriteCaptureAt(path, DLT_RAW, frames, times);
    const QString total = QString::number(datagrams.size());

    for (const bool fromByteStart : { true, false }) {
        SCOPED_TRACE(fromByteStart);
        FreshCopy();
        auto* descrembler = Registry().Form_descrembler.data();
        // A wrong start register for the first, interrupted play; it is set to 1 before the
        // second.
        descrembler->JvSpinEdit_Start_Reg->SetValue(2);
        TForm_replay* replay = OpenReplay(path);
        EXPECT_TRUE(replay->FromByteStart->isChecked());
        replay->PaceBox->setCurrentIndex(0);
        QTest::mouseClick(replay->PlayButton, Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] {
            return replay->ProgressLabel->text() == QStringLiteral("Воспроизведено: 5 из %1").arg(total);
        }));
        QTest::mouseClick(replay->StopButton, Qt::LeftButton);
        descrembler->JvSpinEdit_Start_Reg->SetValue(1);
        // Unticked, the 5 bits left over join the first 3 of the new play into one byte, and every
        // later byte boundary is shifted by 5, so the text cannot come out right.
        replay->FromByteStart->setChecked(fromByteStart);
        replay->PaceBox->setCurrentIndex(2);
        QTest::mouseClick(replay->PlayButton, Qt::LeftButton);
        // The end of playing does not mean that the last datagrams were handled or their text
        // shown. All three conditions are needed, as the unticked pass has no known text to wait
        // for.
        ASSERT_TRUE(WaitFor([&] {
            return !replay->Playing() && !m_form->Link().DispatchPending() && !descrembler->TextPending();
        }));
        if (fromByteStart)
            EXPECT_EQ(Descrambled(), QStringLiteral("Д\r\n"));
        else
            EXPECT_NE(Descrambled(), QStringLiteral("Д\r\n"));
    }
}

// A class capture: the teacher's bits and a student's chat line in two
// flows play together, all chosen at first; an unticked flow stays silent.
TEST_F(LessonTest, SeveralFlowsOfAClassPlayTogether)
{
    std::vector<std::string> frames;
    const std::string bits = kWireBitsOfAB.toStdString();
    // The kind, a length of 2 with its low byte first, then the text. The size 5 is given because
    // the zero byte would otherwise end the string after two characters.
    const std::string chat("c\x02\x00Hi", 5);
    for (std::size_t i = 0; i < bits.size(); ++i) {
        frames.push_back(
            Ipv4UdpFrame({ 0x7F000001, 40000 }, { 0x7F000001, 7705 }, std::string("s") + bits[i]));
        // The chat line falls after the ninth bit, inside the second byte, so the flows are truly
        // interleaved. Both go to the same destination and differ by their source.
        if (i == 8)
            frames.push_back(Ipv4UdpFrame({ 0x7F000002, 40001 }, { 0x7F000001, 7705 }, chat));
    }
    const QString path = m_dir.filePath(QStringLiteral("класс.pcap"));
    WriteCapture(path, DLT_RAW, frames);
    struct TCase {
        std::vector<char> Chosen;
        QString Descrambled;
        bool Chat;
    };
    for (const TCase& c : { TCase { { 1, 1 }, QStringLiteral("AB\r\n"), true },
             TCase { { 0, 1 }, QString(), true }, TCase { { 1, 0 }, QStringLiteral("AB\r\n"), false } }) {
        FreshCopy();
        TForm_replay* replay = OpenReplay(path);
        ASSERT_EQ(replay->FlowGrid->model()->rowCount(), 2);
        EXPECT_EQ(replay->ChosenFlows(), (std::vector<char> { 1, 1 }));
        // Rows are unticked through the model's check state in column 0, one row per flow in the
        // order they first appear in the file.
        for (int row = 0; row < 2; ++row)
            if (!c.Chosen[static_cast<std::size_t>(row)])
                replay->FlowGrid->model()->setData(
                    replay->FlowGrid->model()->index(row, 0), Qt::Unchecked, Qt::CheckStateRole);
        EXPECT_EQ(replay->ChosenFlows(), c.Chosen);
        replay->PaceBox->setCurrentIndex(2);
        QTest::mouseClick(replay->PlayButton, Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return !replay->Playing(); }));
        // The flags are the numbers 1 and 0, so the totals are 24 + 1 = 25, then 1, then 24.
        const QString total = QString::number(c.Chosen[0] * 24 + c.Chosen[1]);
        EXPECT_EQ(replay->ProgressLabel->text(), QStringLiteral("Воспроизведено: %1 из %1").arg(total));
        // The silent cases need this wait: an empty memo proves nothing while datagrams or text
        // are still pending.
        ASSERT_TRUE(WaitFor([&] {
            return !m_form->Link().DispatchPending() && !Registry().Form_descrembler->TextPending();
        }));
        EXPECT_EQ(Descrambled(), c.Descrambled);
        if (c.Chat)
            EXPECT_TRUE(WaitFor([&] { return !ChatShown().isEmpty(); }));
        else
            EXPECT_EQ(ChatShown(), QString());
    }
}

// A large file is read off the user-interface thread: the window shows its
// progress and "Отмена" gives it up, closing the window.
TEST_F(LessonTest, ReadingALargeCaptureCanBeCancelled)
{
    std::vector<std::string> frames;
    // Enough records that the read is still under way when Cancel is clicked. Source ports run
    // from 1024 to 61023 and then repeat, which stays within 16 bits and gives 60,000 flows.
    for (int i = 0; i < 200'000; ++i)
        frames.push_back(
            Ipv4UdpFrame({ 0x7F000001, std::uint16_t(1024 + i % 60000) }, { 0x7F000001, 7705 }, "s1"));
    const QString path = m_dir.filePath(QStringLiteral("большая.pcap"));
    WriteCapture(path, DLT_RAW, frames);
    FreshCopy();
    // Opened directly, since OpenReplay() would wait for the load that this test interrupts. Once
    // Window() is null the replay pointer must not be used.
    TForm_replay* replay = m_form->LessonReplay->Open(path);
    EXPECT_TRUE(replay->CancelButton->isVisible());
    EXPECT_EQ(replay->CancelButton->text(), QStringLiteral("Отмена"));
    EXPECT_FALSE(replay->PlayButton->isEnabled());
    QTest::mouseClick(replay->CancelButton, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return m_form->LessonReplay->Window() == nullptr; }));
    EXPECT_TRUE(m_errors.isEmpty());
    EXPECT_EQ(Descrambled(), QString());
}

// A file-size limit stands in for a full disk.
TEST_F(LessonTest, AWriteFailureStopsTheRecordingWithTheErrorReport)
{
    TForm_main& form = FreshCopy();
    const QString path = m_dir.filePath(QStringLiteral("full.pcap"));
    form.LessonRecording->Start(path);
    {
        // The limit object lives for the sending loop alone, so the checks and the reading of the
        // file come after it is gone.
        const TFileSizeLimit limit(2000);
        // A line has at least 37 characters and each pcap record adds a 16-byte header, so 100
        // lines far exceed 2000 bytes. The bound keeps the loop finite should the recording never
        // stop.
        for (int line = 0; line < 100 && form.LessonRecording->Recording(); ++line) {
            SendChatLine(QStringLiteral("строка %1 урока, которая не поместится").arg(line));
            // Goes on when the recording has stopped or the earlier lines have been shown, which
            // keeps the sending in step with the chat window.
            WaitFor([&] { return !form.LessonRecording->Recording() || ChatShown().count(u'\n') >= line; });
        }
    }

    ASSERT_FALSE(form.LessonRecording->Recording());
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_TRUE(m_errors[0].contains(path)) << m_errors[0].toStdString();
    EXPECT_FALSE(form.ARecordLesson->isChecked());
    EXPECT_FALSE(Status()->isVisible());
    // What was written before the failure must stay readable, and since only chat lines were sent,
    // each payload begins with the chat kind.
    const auto read = ReadCapture(path);
    EXPECT_GT(read.size(), 0u);
    for (const auto& d : read)
        EXPECT_EQ(d.Payload[0], 'c');
}

} // namespace
