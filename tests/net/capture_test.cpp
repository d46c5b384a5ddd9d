#include "common/app_error.h"
#include "net/capture_flows.h"
#include "net/capture_reader.h"
#include "net/capture_replay.h"
#include "net/capture_writer.h"
#include "net/netlink.h"
#include "tests/net/capture_files.h"
#include "tests/net/recording_receivers.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/hostile_files.h"
#include "tests/support/wait.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <limits>
#include <cstring>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>

using namespace std::string_literals;

namespace {

// Addresses are plain numbers with the first octet highest: 0x7F000001 is 127.0.0.1.
constexpr TIPv4 kLocal = 0x7F000001;
constexpr TIPv4 kOther = 0xC6120002; // 198.18.0.2

// Builds a chat datagram: the letter c, the cipher's length in two bytes with the low one first,
// then the cipher. A cipher of 1000 bytes (0x03E8) gets the length bytes E8 03. The length must
// stay within 65535 to fit.
std::string Chat(const std::string& cipher)
{
    return "c"s + static_cast<char>(cipher.size() & 0xFF) + static_cast<char>(cipher.size() >> 8) + cipher;
}

// A bit and a chat line between two ends, an empty datagram, one of the
// largest the service receives, and one back the other way.
std::vector<TCapturedDatagram> Lesson()
{
    // The chat bytes include a zero, a line feed, a carriage return and 0xFF, which a reader or
    // writer treating payloads as text would spoil. The payload sizes are 2, 7, 0, 8192 and 2
    // bytes. Only the last datagram goes from b to a, which makes it a flow of its own.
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

// Times are not compared, because the samples leave them at 0 while a file carries real ones. The
// size check guards the indexing below; being an ASSERT in a helper, it returns from the helper
// only and the calling test goes on.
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

// Gives the message of the error that reading raises, or an empty string if the file was read. A
// damaged file that is wrongly accepted therefore fails the caller's check for the path in the
// message.
QString ErrorOf(const QString& path)
{
    try {
        ReadCapture(path);
    } catch (const TAppError& error) {
        return error.Message();
    }
    return {};
}

// Records chat to itself, each record waited for, until the writer fails or
// 200 records are written; whether it failed.
bool RecordUntilItFails(TCaptureWriter& writer, const std::string& chat)
{
    // Needs a fresh writer, since Written() is compared with this loop's own count. Going one
    // record at a time means the failure is noticed at the record that caused it, before more are
    // queued behind it.
    for (int round = 0; round < 200; ++round) {
        writer.Sent({ kLocal, 40000 }, { kLocal, 7705 }, chat);
        if (WaitFor([&] { return writer.Failed() || writer.Written() == std::uint64_t(round + 1); })
            && writer.Failed())
            return true;
    }
    return false;
}

class CaptureTest : public ::testing::Test {
protected:
    // Names are decoded as UTF-8 because some tests use Cyrillic file names to exercise the path
    // encoding.
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    // Each test gets a folder of its own, removed with everything in it when the fixture goes, so
    // equal file names in different tests do not clash.
    QTemporaryDir dir;
};

// ---- writing -----------------------------------------------------------

TEST_F(CaptureTest, RecordedDatagramsReadBackWithTheirEndsInOrder)
{
    const QString path = Path("урок.pcap");
    const auto lesson = Lesson();
    TCaptureWriter writer(path);
    // The sender's port tells the direction: the four datagrams from port 40001 are reported as
    // sent, the one coming back as received.
    for (const auto& d : lesson)
        if (d.From.Port == 40001)
            writer.Sent(d.From, d.To, d.Payload);
        else
            writer.Received(d.From, d.To, d.Payload, true);
    // Written() may lag behind the calls, as the waits in other tests show, so the writer is
    // closed before its count and the file are looked at.
    writer.Close();
    EXPECT_EQ(writer.Written(), lesson.size());
    EXPECT_FALSE(writer.Failed());

    const auto read = ReadCapture(path);
    ExpectSameDatagrams(read, lesson);
    // Equal times are allowed, as two datagrams may fall within the same microsecond.
    for (std::size_t i = 1; i < read.size(); ++i)
        EXPECT_LE(read[i - 1].TimeUs, read[i].TimeUs);
}

TEST_F(CaptureTest, DatagramsFromBothThreadsAreAllWritten)
{
    const QString path = Path("threads.pcap");
    constexpr int kEach = 5000;
    {
        // The inner block destroys the writer before the file is read. The two threads use
        // opposite ends, so no datagram of one can be taken for the other end of a datagram from
        // the other.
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
    const auto flows = CaptureFlows(ReadCapture(path)).Flows();
    ASSERT_EQ(flows.size(), 2u);
    // Which thread gets its first datagram in is a matter of chance, so the flows have no fixed
    // order and only their sum is checked.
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
        // Two equal datagrams are received before either is reported as sent. They must pair one
        // to one: these four calls leave two records, neither one nor four.
        writer.Received(me, service, "s0", true);
        writer.Received(me, service, "s0", true);
        writer.Sent(me, service, "s0");
        writer.Sent(me, service, "s0");
        writer.Received({ kOther, 7705 }, service, "s1", true); // another peer's
        writer.Sent(me, { kOther, 7705 }, "s1");
    }
    std::vector<std::string> payloads;
    for (const auto& d : ReadCapture(path))
        payloads.push_back(d.Payload);
    // Eight calls make five records: one s1 from the first pair, two s0 from the next four calls,
    // and one s1 for each of the last two, whose ends match no other call.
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
            // Bits repeat every three rounds and the reporting order every two, so six rounds
            // cover both bits with either end telling first.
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
        // The error has to come from the constructor, before a datagram is handed over, and must
        // name the path.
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
    // With the three bytes in front, each payload is 103 bytes, so fewer than 30 records fit under
    // the limit of 3000 and the helper's 200 attempts are ample.
    const std::string chat = Chat(std::string(100, 'x'));
    bool failed = false;
    {
        const TFileSizeLimit limit(3000); // the header and a few records
        failed = RecordUntilItFails(writer, chat);
        // Closed while the limit still holds, so closing cannot complete what the limit stopped.
        // The reading further down runs without the limit.
        writer.Close();
    }

    ASSERT_TRUE(failed);
    EXPECT_TRUE(writer.Failure().contains(path)) << writer.Failure().toStdString();
    const auto read = ReadCapture(path);
    // A record that was written only in part may neither be counted nor be left in the file.
    EXPECT_EQ(read.size(), writer.Written());
    EXPECT_GT(read.size(), 0u);
    for (const auto& d : read)
        EXPECT_EQ(d.Payload, chat);
}

// A full disk: a small tmpfs in a mount namespace of this test's own.
TEST_F(CaptureTest, AFullDiskIsNamedAsSuchAndTheRecordsKeptStay)
{
    // Making every mount private keeps the small disk from spreading to the rest of the system.
    // unshare moves only the calling thread, and threads started later inherit its namespace, so
    // this comes before the writer is created.
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "no mount namespace here (needs root): " << std::strerror(errno);
    const QString folder = Path("small-disk");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Each payload below is 1003 bytes, so at most 16 of them fit in 16 KiB and the disk fills
    // long before 200 records.
    if (mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "tmpfs cannot be mounted here: " << std::strerror(errno);
    const QString path = folder + QStringLiteral("/full.pcap");
    TCaptureWriter writer(path);
    const std::string chat = Chat(std::string(1000, 'x'));
    const bool failed = RecordUntilItFails(writer, chat);
    writer.Close();
    ASSERT_TRUE(failed);
    // The whole message is compared: the file could not be written, followed by the reason, no
    // space left on the disk.
    EXPECT_EQ(
        writer.Failure(), QStringLiteral("Не удалось записать в файл «%1»: Нет места на диске").arg(path));
    const auto read = ReadCapture(path);
    EXPECT_EQ(read.size(), writer.Written());
    EXPECT_GT(read.size(), 0u);
    // A lazy unmount works even if something on the disk is still open, and leaves the temporary
    // folder free to be removed.
    umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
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
        // The step of 2500 differs from the helper's default of 1000, so the check on the times
        // below shows that they come from the file.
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
    // The 14 skips the Ethernet header. Within the IPv4 header, byte 9 is the protocol and byte 6
    // holds the fragment flags.
    tcp[14 + 9] = 6; // protocol TCP
    std::string fragment = FrameOf(DLT_EN10MB, bit);
    fragment[14 + 6] = 0x20; // more fragments follow
    const std::string arp
        = std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x02\0\0\0\0\x01\x08\x06", 14) + std::string(28, '\0');
    const std::string ipv6
        = std::string("\x02\0\0\0\0\x01\x02\0\0\0\0\x02\x86\xDD", 14) + std::string(48, '\0');
    const QString path = Path("mixed.pcap");
    // The one bit datagram comes last, so the reader has to get past all four other packets to
    // find it instead of stopping at the first.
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
    // Differing bytes show that editcap really converted the file; otherwise the next check would
    // only read the classic format once more.
    ASSERT_NE(FileBytes(Path("classic.pcap")), FileBytes(Path("lesson.pcapng")));
    ExpectSameDatagrams(ReadCapture(Path("lesson.pcapng")), lesson);
}

// ---- damaged files ---------------------------------------------------------

struct TDamage {
    const char* Name;
    // Takes a copy of the sound file and returns the damaged one, so the cases do not build on
    // each other.
    std::function<QByteArray(QByteArray)> Damage;
    // A part of the expected message, in the program's Russian wording.
    const char* Reason;
};

TEST_F(CaptureTest, ADamagedFileIsRefusedWithTheFileAndTheReason)
{
    const std::vector<TDamage> damages = {
        // The second record's length is beyond any snapshot length.
        { "record of an impossible length",
            [](QByteArray b) {
                // The second record starts at 24 + 16 + 28 + 2 = 70: file header, record header,
                // IPv4 and UDP headers, and the payload s1. Its stored length begins 8 bytes in,
                // and byte 3 of that is the highest on a little-endian machine, so the length
                // becomes more than two billion.
                b[24 + 16 + 28 + 2 + 8 + 3] = 0x7F;
                return b;
            },
            "запись 2 повреждена" },
        { "wrong magic", [](QByteArray b) { return b.replace(0, 4, "\x12\x34\x56\x78"); }, "не файл записи" },
        { "zero length", [](QByteArray) { return QByteArray(); }, "файл пуст" },
        { "header only half there", [](QByteArray b) { return b.left(10); }, "не файл записи" },
        // The first record (after the 24-byte file header) says it holds
        // more bytes than its frame had.
        { "record longer than its frame",
            [](QByteArray b) {
                // Byte 12 of a record header begins the frame's original length, here 30. Setting
                // it to 1 leaves a record of 30 stored bytes from a frame of 1.
                b[24 + 12] = 1;
                return b;
            },
            "запись 1 длиннее своего кадра" },
        { "datagram longer than its packet",
            [](QByteArray b) {
                // Past the 20-byte IPv4 header, byte 4 of the UDP header is the high byte of its
                // length. The length 10 becomes 0x7F0A, or 32522, in a packet of 30 bytes.
                b[24 + 16 + 20 + 4] = 0x7F;
                return b;
            },
            "датаграмма записи 1 короче" },
    };
    std::vector<std::string> frames;
    for (const auto& d : Lesson())
        frames.push_back(FrameOf(DLT_RAW, d));
    // Raw IPv4 has no link header, which the offsets in the table above count on.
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

// What is no regular file is refused at once, never waited on: a FIFO
// whose writer never comes would hold the loader (and the replay window's
// "Отмена") for ever.
TEST_F(CaptureTest, WhatIsNoRegularFileIsRefusedAtOnceWithTheReason)
{
    WriteCapture(Path("victim.pcap"), DLT_RAW, { FrameOf(DLT_RAW, Lesson().front()) });
    for (const THostileFile& hostile : HostileFiles()) {
        if (std::string(hostile.kind) == "file of 65 MB")
            continue; // recordings are not bounded
        SCOPED_TRACE(hostile.kind);
        const QString path = Path("hostile.pcap");
        QFile::remove(path);
        if (!MakeHostileFile(hostile.kind, path, Path("victim.pcap"))) {
            std::cout << "skipped: cannot make a " << hostile.kind << " here\n";
            continue;
        }
        auto reading = std::async(std::launch::async, [&] { return ErrorOf(path); });
        if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // A writer lets the stuck open return, so that the test ends.
            const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
            reading.wait();
            ::close(writer);
            FAIL() << "the reading waited on the file";
        }
        const QString error = reading.get();
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(hostile.reason))) << error.toStdString();
    }
}

// pcapng's 64-bit times in microseconds reach past what microseconds since
// 1970 hold in 64 bits: such a time is held at the end of the range.
TEST_F(CaptureTest, ATimeBeyondTheRangeIsHeldAtItsEnd)
{
    const auto le32 = [](std::uint32_t v) {
        return std::string { static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
            static_cast<char>(v >> 24) };
    };
    std::string packet = FrameOf(DLT_RAW, Lesson().front());
    const auto length = static_cast<std::uint32_t>(packet.size());
    packet.resize((packet.size() + 3) / 4 * 4, '\0');
    const auto blockLength = static_cast<std::uint32_t>(32 + packet.size());
    std::string file;
    // Section header (little-endian, version 1.0, length unknown).
    file += le32(0x0A0D0D0A) + le32(28) + le32(0x1A2B3C4D) + le32(1) + le32(0xFFFFFFFF) + le32(0xFFFFFFFF)
        + le32(28);
    // Interface of raw IPv4 in microseconds.
    file += le32(1) + le32(20) + le32(101) + le32(65535) + le32(20);
    // One packet at the latest time pcapng can hold.
    file += le32(6) + le32(blockLength) + le32(0) + le32(0xFFFFFFFF) + le32(0xFFFFFFFF) + le32(length)
        + le32(length) + packet + le32(blockLength);
    WriteBytes(Path("far.pcapng"), QByteArray::fromStdString(file));
    const std::vector<TCapturedDatagram> read = ReadCapture(Path("far.pcapng"));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].Payload, Lesson().front().Payload);
    EXPECT_EQ(read[0].TimeUs, std::numeric_limits<std::int64_t>::max());
}

// ---- flows and replay ----------------------------------------------------

TEST_F(CaptureTest, FlowsCountTheirBitAndChatDatagrams)
{
    const auto flows = CaptureFlows(Lesson()).Flows();
    ASSERT_EQ(flows.size(), 2u);
    EXPECT_EQ(EndpointText(flows[0].From), QStringLiteral("127.0.0.1:40001"));
    EXPECT_EQ(EndpointText(flows[0].To), QStringLiteral("198.18.0.2:7705"));
    // The empty datagram and the one of 8192 bytes are neither bit nor chat, so they appear in
    // this total only.
    EXPECT_EQ(flows[0].Datagrams, 4u);
    EXPECT_EQ(flows[0].Bits, 1u);
    EXPECT_EQ(flows[0].Chats, 1u);
    EXPECT_EQ(flows[1].Datagrams, 1u);
    EXPECT_EQ(flows[1].Bits, 1u);
}

// A class capture: many ends, interleaved. Every flow is found once, in the
// order of its first datagram, and every datagram stays in the file's order.
TEST_F(CaptureTest, ManyInterleavedFlowsAreEachFoundOnceInTheOrderOfTheirFirstDatagram)
{
    constexpr std::uint32_t kEnds = 50'000;
    std::vector<TCapturedDatagram> datagrams;
    for (int round = 0; round < 3; ++round)
        for (std::uint32_t end = 0; end < kEnds; ++end)
            datagrams.push_back({ round * 1000 + end, { kOther + end % 7, std::uint16_t(40000 + end / 7) },
                { kLocal, 7705 }, round == 2 ? Chat("x") : (round ? "s1"s : "s0"s) });
    const TCaptureFlows capture = CaptureFlows(datagrams);
    ASSERT_EQ(capture.Flows().size(), std::size_t { kEnds });
    for (std::uint32_t end = 0; end < kEnds; ++end) {
        const TCaptureFlow& flow = capture.Flows()[end];
        ASSERT_EQ(flow.From, (TEndpoint { kOther + end % 7, std::uint16_t(40000 + end / 7) })) << end;
        ASSERT_EQ(flow.Datagrams, 3u);
        ASSERT_EQ(flow.Bits, 2u);
        ASSERT_EQ(flow.Chats, 1u);
    }
    ASSERT_EQ(capture.Size(), datagrams.size());
    TCaptureWalk walk(capture);
    for (std::size_t i = 0; i < datagrams.size(); ++i, walk.Next()) {
        ASSERT_FALSE(walk.AtEnd());
        ASSERT_EQ(walk.Index(), i);
        ASSERT_EQ(walk.Flow(), i % kEnds);
        ASSERT_EQ(walk.Payload(), datagrams[i].Payload);
        ASSERT_EQ(walk.TimeUs(), datagrams[i].TimeUs);
    }
    EXPECT_TRUE(walk.AtEnd());
}

// Each datagram's time comes back exactly, however far it lies from the
// one before or whether it goes back, and so does its payload, however
// short or long.
TEST_F(CaptureTest, FlowsKeepEveryTimeAndPayloadExactly)
{
    const std::int64_t start = 1'700'000'000'000'000;
    const std::int64_t times[] = { start, start, start + 1, start + 0xFFFFFFFE + 1, start + 0xFFFFFFFE + 1 + 0xFFFFFFFF,
        start - 5, 0, -1'000'000, start + 7 * 24 * 3600 * 1'000'000LL, start + 7 * 24 * 3600 * 1'000'000LL + 1 };
    const std::string payloads[]
        = { "", "s", "s1", "abc", "abcd", std::string(1000, 'p'), Chat("x"), std::string(65507, '\xFF'), "s0" };
    std::vector<TCapturedDatagram> datagrams;
    for (std::size_t i = 0; i < std::size(times) * std::size(payloads); ++i)
        datagrams.push_back({ times[i % std::size(times)], { kOther, std::uint16_t(40000 + i % 3) }, { kLocal, 7705 },
            payloads[i % std::size(payloads)] });
    const TCaptureFlows capture = CaptureFlows(datagrams);
    ASSERT_EQ(capture.Size(), datagrams.size());
    TCaptureWalk walk(capture);
    for (const TCapturedDatagram& datagram : datagrams) {
        ASSERT_FALSE(walk.AtEnd());
        ASSERT_EQ(walk.TimeUs(), datagram.TimeUs) << walk.Index();
        ASSERT_EQ(walk.Payload(), datagram.Payload) << walk.Index();
        ASSERT_EQ(capture.Flows()[walk.Flow()].From, datagram.From) << walk.Index();
        walk.Next();
    }
    EXPECT_TRUE(walk.AtEnd());
    EXPECT_TRUE(TCaptureWalk(CaptureFlows({})).AtEnd());
}

// A recording cut short by a crash ends inside a record: every complete
// record is read, and the reading says the file was cut.
TEST_F(CaptureTest, AFileCutInsideItsLastRecordGivesEveryCompleteRecord)
{
    struct TCut {
        const char* Name;
        int Bytes; // cut from the end of the file
        std::size_t Complete;
    };
    const std::vector<TCut> cuts = {
        { "in the last record's bytes", 5, 4 },
        { "in the last record's header", 1 + 28 + 2 + 10, 4 }, // the last is a bit datagram
        { "whole", 0, 5 },
    };
    const std::vector<TCapturedDatagram> lesson = Lesson();
    std::vector<std::string> frames;
    for (const auto& d : lesson)
        frames.push_back(FrameOf(DLT_RAW, d));
    WriteCapture(Path("whole.pcap"), DLT_RAW, frames);
    const QByteArray whole = FileBytes(Path("whole.pcap"));
    for (const TCut& cut : cuts) {
        SCOPED_TRACE(cut.Name);
        const QString path = Path("cut.pcap");
        WriteBytes(path, whole.left(whole.size() - cut.Bytes));
        const TCaptureFlows capture = ReadCaptureFlows(path);
        EXPECT_EQ(capture.Cut, cut.Bytes != 0);
        EXPECT_EQ(capture.Records, cut.Complete);
        ASSERT_EQ(capture.Size(), cut.Complete);
        TCaptureWalk walk(capture);
        for (std::size_t i = 0; i < cut.Complete; ++i, walk.Next())
            EXPECT_EQ(walk.Payload(), lesson[i].Payload);
        EXPECT_EQ(ReadCapture(path).size(), cut.Complete);
    }
}

class ReplayTest : public ::testing::Test {
protected:
    // Bits 1, 0, 1 and a chat line, spaced by gap microseconds.
    std::vector<TCapturedDatagram> Flow(std::int64_t gapUs) const
    {
        // The size before each push serves as the index, so the times are 0, one gap, two gaps and
        // three gaps.
        std::vector<TCapturedDatagram> flow;
        for (const std::string& payload : { "s1"s, "s0"s, "s1"s, Chat("\x01\x02"s) })
            flow.push_back(
                { std::int64_t(flow.size()) * gapUs, { kOther, 7705 }, { kLocal, 7705 }, payload });
        return flow;
    }

    TNetSettings settings; // sends nowhere: the sender check would refuse everything
    TNetLink link { settings };
    TRecordingReceivers receivers { link };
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
        // Both conditions are awaited together, so the test does not depend on whether the end of
        // the replay or the last chat line is noticed first.
        ASSERT_TRUE(WaitFor([&] { return finished && receivers.Chats.size() == 1; }));
        EXPECT_EQ(receivers.Bits, (std::vector<int> { 1, 0, 1 }));
        EXPECT_EQ(receivers.Chats[0], "\x01\x02"s);
        EXPECT_EQ(replay.Replayed(), 4u);
    }
}

// A class: the teacher's bits and two students' chat lines, recorded
// together; the chosen flows play together in the order of the capture.
TEST_F(ReplayTest, TheChosenFlowsPlayTogetherInTheirCaptureOrder)
{
    const TEndpoint teacher { kOther, 40000 };
    const TEndpoint student1 { kOther + 1, 40001 };
    const TEndpoint student2 { kOther + 2, 40002 };
    std::vector<TCapturedDatagram> lesson;
    for (const auto& [from, payload] :
        std::vector<std::pair<TEndpoint, std::string>> { { teacher, "s1" }, { student1, Chat("a") },
            { teacher, "s0" }, { student2, Chat("b") }, { teacher, "s1" }, { student1, Chat("c") } })
        lesson.push_back({ std::int64_t(lesson.size()) * 1000, from, { kLocal, 7705 }, payload });
    // One capture is shared by the replays of all the cases below. Its flows are numbered by first
    // datagram: teacher 0, student1 1, student2 2.
    const auto capture = std::make_shared<const TCaptureFlows>(CaptureFlows(lesson));
    ASSERT_EQ(capture->Flows().size(), 3u);
    struct TCase {
        // One entry per flow, in the order of Flows(); nonzero means the flow is played.
        std::vector<char> Chosen;
        std::vector<int> Bits;
        std::vector<std::string> Chats;
    };
    // In the last case teacher and student2 are chosen, so the bits 1, 0, 1 and the line b are
    // played, four datagrams out of six.
    for (const TCase& c : { TCase { { 1, 1, 1 }, { 1, 0, 1 }, { "a", "b", "c" } },
             TCase { { 0, 1, 1 }, {}, { "a", "b", "c" } }, TCase { { 1, 0, 1 }, { 1, 0, 1 }, { "b" } } }) {
        receivers.Bits.clear();
        receivers.Chats.clear();
        TCaptureReplay replay(link, capture, c.Chosen, TReplayPace::Tenfold);
        bool finished = false;
        QObject::connect(&replay, &TCaptureReplay::Finished, &replay, [&] { finished = true; });
        replay.Start();
        ASSERT_TRUE(WaitFor([&] { return finished && receivers.Chats.size() == c.Chats.size(); }));
        EXPECT_EQ(receivers.Bits, c.Bits);
        EXPECT_EQ(receivers.Chats, c.Chats);
        EXPECT_EQ(replay.Replayed(), c.Bits.size() + c.Chats.size());
        EXPECT_EQ(replay.Total(), c.Bits.size() + c.Chats.size());
    }
}

TEST_F(ReplayTest, StopEndsTheReplayBeforeTheNextDatagram)
{
    // The first datagram is due at once and the second an hour later, so the stop surely falls
    // between them.
    TCaptureReplay replay(link, Flow(3'600'000'000), TReplayPace::Recorded); // an hour apart
    replay.Start();
    ASSERT_TRUE(WaitFor([&] { return receivers.Bits.size() == 1; }));
    EXPECT_TRUE(replay.Running());
    replay.Stop();
    EXPECT_FALSE(replay.Running());
    // Gives a delivery that was still pending a chance to run; the count must stay at 1 all the
    // same.
    QCoreApplication::processEvents();
    EXPECT_EQ(replay.Replayed(), 1u);
    EXPECT_EQ(receivers.Bits, std::vector<int> { 1 });
}

} // namespace
