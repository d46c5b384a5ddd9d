#include "common/app_error.h"
#include "net/capture_flows.h"
#include "net/capture_reader.h"
#include "net/capture_replay.h"
#include "net/capture_writer.h"
#include "net/netlink.h"
#include "tests/net/capture_files.h"
#include "tests/net/recording_receivers.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/wait.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

constexpr TIPv4 kLocal = 0x7F000001;
constexpr TIPv4 kOther = 0xC6120002; // 198.18.0.2

std::string Chat(const std::string& cipher)
{
    return "c"s + static_cast<char>(cipher.size() & 0xFF) + static_cast<char>(cipher.size() >> 8) + cipher;
}

// A bit and a chat line between two ends, an empty datagram, one of the
// largest the service receives, and one back the other way.
std::vector<TCapturedDatagram> Lesson()
{
    const TEndpoint a { kLocal, 40001 };
    const TEndpoint b { kOther, 7705 };
    return {
        { 0, a, b, "s1" },
        { 0, a, b, Chat("\x00\x0A\x0D\xFF"s) },
        { 0, a, b, "" },
        { 0, a, b, std::string(8192, '\x5A') },
        { 0, b, a, "s0" },
    };
}

void ExpectSameDatagrams(
    const std::vector<TCapturedDatagram>& read, const std::vector<TCapturedDatagram>& written)
{
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].From, written[i].From) << i;
        EXPECT_EQ(read[i].To, written[i].To) << i;
        EXPECT_EQ(read[i].Payload, written[i].Payload) << i;
    }
}

QString ErrorOf(const QString& path)
{
    try {
        ReadCapture(path);
    } catch (const TAppError& error) {
        return error.Message();
    }
    return {};
}

class CaptureTest : public ::testing::Test {
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir;
};

// ---- writing -----------------------------------------------------------

TEST_F(CaptureTest, RecordedDatagramsReadBackWithTheirEndsInOrder)
{
    const QString path = Path("урок.pcap");
    const auto lesson = Lesson();
    TCaptureWriter writer(path);
    for (const auto& d : lesson)
        if (d.From.Port == 40001)
            writer.Sent(d.From, d.To, d.Payload);
        else
            writer.Received(d.From, d.To, d.Payload, false);
    writer.Close();
    EXPECT_EQ(writer.Written(), lesson.size());
    EXPECT_FALSE(writer.Failed());

    const auto read = ReadCapture(path);
    ExpectSameDatagrams(read, lesson);
    for (std::size_t i = 1; i < read.size(); ++i)
        EXPECT_LE(read[i - 1].TimeUs, read[i].TimeUs);
}

TEST_F(CaptureTest, DatagramsFromBothThreadsAreAllWritten)
{
    const QString path = Path("threads.pcap");
    constexpr int kEach = 5000;
    {
        TCaptureWriter writer(path);
        std::thread receiver([&] {
            for (int i = 0; i < kEach; ++i)
                writer.Received({ kOther, 7705 }, { kLocal, 7705 }, "s1", true);
        });
        for (int i = 0; i < kEach; ++i)
            writer.Sent({ kLocal, 40000 }, { kOther, 7705 }, "s0");
        receiver.join();
        ASSERT_TRUE(WaitFor([&] { return writer.Written() == 2 * kEach; }));
    }
    const auto flows = CaptureFlows(ReadCapture(path));
    ASSERT_EQ(flows.size(), 2u);
    EXPECT_EQ(flows[0].Bits + flows[1].Bits, 2u * kEach);
}

// Sent to itself, a datagram crosses the wire once; its receiving end may
// see it before its sending end has told.
TEST_F(CaptureTest, ADatagramToItselfIsRecordedOnceWhicheverEndTellsFirst)
{
    const QString path = Path("self.pcap");
    const TEndpoint me { kLocal, 40000 };
    const TEndpoint service { kLocal, 7705 };
    {
        TCaptureWriter writer(path);
        writer.Sent(me, service, "s1");
        writer.Received(me, service, "s1", true);
        writer.Received(me, service, "s0", true);
        writer.Received(me, service, "s0", true);
        writer.Sent(me, service, "s0");
        writer.Sent(me, service, "s0");
        writer.Received({ kOther, 7705 }, service, "s1", false); // another peer's
        writer.Sent(me, { kOther, 7705 }, "s1");
    }
    std::vector<std::string> payloads;
    for (const auto& d : ReadCapture(path))
        payloads.push_back(d.Payload);
    EXPECT_EQ(payloads, (std::vector<std::string> { "s1", "s0", "s0", "s1", "s1" }));
}

// Far more datagrams than the writer keeps waiting for their other end:
// those already paired must not unpair the ones still in flight.
TEST_F(CaptureTest, ALongLessonToItselfIsRecordedOnceToo)
{
    const QString path = Path("long.pcap");
    const TEndpoint me { kLocal, 40000 };
    const TEndpoint service { kLocal, 7705 };
    constexpr int kBits = 200000;
    {
        TCaptureWriter writer(path);
        for (int i = 0; i < kBits; ++i) {
            const char* bit = i % 3 == 0 ? "s0" : "s1";
            if (i % 2 == 0) {
                writer.Sent(me, service, bit);
                writer.Received(me, service, bit, true);
            } else {
                writer.Received(me, service, bit, true);
                writer.Sent(me, service, bit);
            }
        }
    }
    EXPECT_EQ(ReadCapture(path).size(), std::size_t { kBits });
}

TEST_F(CaptureTest, AFolderThatIsGoneCannotTakeARecording)
{
    const QString path = Path("gone/урок.pcap");
    try {
        TCaptureWriter writer(path);
        FAIL() << "no error";
    } catch (const TAppError& error) {
        EXPECT_TRUE(error.Message().contains(path)) << error.Message().toStdString();
    }
}

// A file-size limit stands in for a full disk: the recording stops with a
// reason, and what was written before is a whole, readable file.
TEST_F(CaptureTest, AFailedWriteStopsTheRecordingAndLeavesAReadableFile)
{
    const QString path = Path("full.pcap");
    TCaptureWriter writer(path);
    const std::string chat = Chat(std::string(100, 'x'));
    bool failed = false;
    {
        const TFileSizeLimit limit(3000); // the header and a few records
        for (int round = 0; round < 200 && !failed; ++round) {
            writer.Sent({ kLocal, 40000 }, { kLocal, 7705 }, chat);
            failed = WaitFor([&] { return writer.Failed() || writer.Written() == std::uint64_t(round + 1); })
                && writer.Failed();
        }
        writer.Close();
    }

    ASSERT_TRUE(failed);
    EXPECT_TRUE(writer.Failure().contains(path)) << writer.Failure().toStdString();
    const auto read = ReadCapture(path);
    EXPECT_EQ(read.size(), writer.Written());
    EXPECT_GT(read.size(), 0u);
    for (const auto& d : read)
        EXPECT_EQ(d.Payload, chat);
}

// ---- reading what other tools wrote --------------------------------------

TEST_F(CaptureTest, FramesOfEveryClassroomLinkTypeAreRead)
{
    const auto lesson = Lesson();
    for (const int linkType : { DLT_RAW, DLT_EN10MB, DLT_LINUX_SLL, DLT_LINUX_SLL2, DLT_NULL }) {
        SCOPED_TRACE(pcap_datalink_val_to_name(linkType));
        std::vector<std::string> frames;
        for (const auto& d : lesson)
            frames.push_back(FrameOf(linkType, d));
        const QString path = Path("link.pcap");
        WriteCapture(path, linkType, frames, 1'700'000'000'000'000, 2500);
        const auto read = ReadCapture(path);
        ExpectSameDatagrams(read, lesson);
        ASSERT_FALSE(read.empty());
        EXPECT_EQ(read[1].TimeUs - read[0].TimeUs, 2500);
    }
}

TEST_F(CaptureTest, OtherPacketsOfARealNetworkArePassedOver)
{
    const TCapturedDatagram bit { 0, { kLocal, 40000 }, { kOther, 7705 }, "s1" };
    std::string tcp = FrameOf(DLT_EN10MB, bit);
    tcp[14 + 9] = 6; // protocol TCP
    std::string fragment = FrameOf(DLT_EN10MB, bit);
    fragment[14 + 6] = 0x20; // more fragments follow
    const std::string arp
        = std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x02\0\0\0\0\x01\x08\x06", 14) + std::string(28, '\0');
    const std::string ipv6
        = std::string("\x02\0\0\0\0\x01\x02\0\0\0\0\x02\x86\xDD", 14) + std::string(48, '\0');
    const QString path = Path("mixed.pcap");
    WriteCapture(path, DLT_EN10MB, { arp, tcp, ipv6, fragment, FrameOf(DLT_EN10MB, bit) });
    ExpectSameDatagrams(ReadCapture(path), { bit });
}

TEST_F(CaptureTest, PcapngFromWiresharkIsRead)
{
    const QString editcap = QStandardPaths::findExecutable(QStringLiteral("editcap"));
    if (editcap.isEmpty())
        GTEST_SKIP() << "editcap (wireshark-common) is not installed";
    const auto lesson = Lesson();
    std::vector<std::string> frames;
    for (const auto& d : lesson)
        frames.push_back(FrameOf(DLT_EN10MB, d));
    WriteCapture(Path("classic.pcap"), DLT_EN10MB, frames);
    ASSERT_EQ(
        QProcess::execute(editcap,
            { QStringLiteral("-F"), QStringLiteral("pcapng"), Path("classic.pcap"), Path("lesson.pcapng") }),
        0);
    ASSERT_NE(FileBytes(Path("classic.pcap")), FileBytes(Path("lesson.pcapng")));
    ExpectSameDatagrams(ReadCapture(Path("lesson.pcapng")), lesson);
}

// ---- damaged files ---------------------------------------------------------

struct TDamage {
    const char* Name;
    std::function<QByteArray(QByteArray)> Damage;
    const char* Reason;
};

TEST_F(CaptureTest, ADamagedFileIsRefusedWithTheFileAndTheReason)
{
    const std::vector<TDamage> damages = {
        { "cut in a record", [](QByteArray b) { return b.left(b.size() - 5); }, "запись 5 повреждена" },
        { "wrong magic", [](QByteArray b) { return b.replace(0, 4, "\x12\x34\x56\x78"); }, "не файл записи" },
        { "zero length", [](QByteArray) { return QByteArray(); }, "файл пуст" },
        { "header only half there", [](QByteArray b) { return b.left(10); }, "не файл записи" },
        // The first record (after the 24-byte file header) says it holds
        // more bytes than its frame had.
        { "record longer than its frame",
            [](QByteArray b) {
                b[24 + 12] = 1;
                return b;
            },
            "запись 1 длиннее своего кадра" },
        { "datagram longer than its packet",
            [](QByteArray b) {
                b[24 + 16 + 20 + 4] = 0x7F;
                return b;
            },
            "датаграмма записи 1 короче" },
    };
    std::vector<std::string> frames;
    for (const auto& d : Lesson())
        frames.push_back(FrameOf(DLT_RAW, d));
    WriteCapture(Path("whole.pcap"), DLT_RAW, frames);
    const QByteArray whole = FileBytes(Path("whole.pcap"));
    for (const TDamage& damage : damages) {
        SCOPED_TRACE(damage.Name);
        const QString path = Path("damaged.pcap");
        WriteBytes(path, damage.Damage(whole));
        const QString error = ErrorOf(path);
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(damage.Reason))) << error.toStdString();
    }
    EXPECT_TRUE(ErrorOf(Path("missing.pcap")).contains(Path("missing.pcap")));
}

// ---- flows and replay ----------------------------------------------------

TEST_F(CaptureTest, FlowsCountTheirBitAndChatDatagrams)
{
    const auto flows = CaptureFlows(Lesson());
    ASSERT_EQ(flows.size(), 2u);
    EXPECT_EQ(EndpointText(flows[0].From), QStringLiteral("127.0.0.1:40001"));
    EXPECT_EQ(EndpointText(flows[0].To), QStringLiteral("198.18.0.2:7705"));
    EXPECT_EQ(flows[0].Datagrams.size(), 4u);
    EXPECT_EQ(flows[0].Bits, 1u);
    EXPECT_EQ(flows[0].Chats, 1u);
    EXPECT_EQ(flows[1].Datagrams.size(), 1u);
    EXPECT_EQ(flows[1].Bits, 1u);
}

class ReplayTest : public ::testing::Test {
protected:
    // Bits 1, 0, 1 and a chat line, spaced by gap microseconds.
    std::vector<TCapturedDatagram> Flow(std::int64_t gapUs) const
    {
        std::vector<TCapturedDatagram> flow;
        for (const std::string& payload : { "s1"s, "s0"s, "s1"s, Chat("\x01\x02"s) })
            flow.push_back(
                { std::int64_t(flow.size()) * gapUs, { kOther, 7705 }, { kLocal, 7705 }, payload });
        return flow;
    }

    TRecordingReceivers receivers;
    TNetSettings settings; // sends nowhere: the sender check would refuse everything
    TNetLink link { settings, &receivers };
};

TEST_F(ReplayTest, EveryPaceDeliversTheFlowInOrderPastTheSenderCheck)
{
    for (const TReplayPace pace : { TReplayPace::NoPauses, TReplayPace::Tenfold, TReplayPace::Recorded }) {
        receivers.Bits.clear();
        receivers.Chats.clear();
        TCaptureReplay replay(link, Flow(20'000), pace);
        bool finished = false;
        QObject::connect(&replay, &TCaptureReplay::Finished, &replay, [&] { finished = true; });
        replay.Start();
        ASSERT_TRUE(WaitFor([&] { return finished && receivers.Chats.size() == 1; }));
        EXPECT_EQ(receivers.Bits, (std::vector<int> { 1, 0, 1 }));
        EXPECT_EQ(receivers.Chats[0], "\x01\x02"s);
        EXPECT_EQ(replay.Replayed(), 4u);
    }
}

TEST_F(ReplayTest, StopEndsTheReplayBeforeTheNextDatagram)
{
    TCaptureReplay replay(link, Flow(3'600'000'000), TReplayPace::Recorded); // an hour apart
    replay.Start();
    ASSERT_TRUE(WaitFor([&] { return receivers.Bits.size() == 1; }));
    EXPECT_TRUE(replay.Running());
    replay.Stop();
    EXPECT_FALSE(replay.Running());
    QCoreApplication::processEvents();
    EXPECT_EQ(replay.Replayed(), 1u);
    EXPECT_EQ(receivers.Bits, std::vector<int> { 1 });
}

} // namespace
