#include "common/app_error.h"
#include "net/capture_reader.h"
#include "net/capture_writer.h"
#include "net/datagram_format.h"
#include "net/lesson_key.h"
#include "net/lesson_signature.h"
#include "net/netlink.h"
#include "tests/net/loopback_socket.h"
#include "tests/net/recording_receivers.h"
#include "tests/net/signature_sink.h"
#include "tests/support/owner_only.h"
#include "tests/support/wait.h"
#include "tests/support/wine_skip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <sodium.h>
#include <string>

using namespace std::string_literals;

namespace {

// A trailer made by hand with libsodium, for any sequence number: what a
// forger or an old recording could hold.
std::string SignedWith(const TKeySeed& seed, std::uint64_t sequence, const std::string& plain)
{
    unsigned char publicKey[32];
    unsigned char secret[64];
    crypto_sign_seed_keypair(publicKey, secret, seed.data());
    std::string sequenceBytes;
    // Low byte first: 1000 is 0x3E8, so it becomes E8 03 and six zero bytes.
    for (int i = 0; i < 8; ++i)
        sequenceBytes += static_cast<char>((sequence >> (8 * i)) & 0xFF);
    // The signature covers the number and the text together, so neither can be changed alone. The
    // whole trailer is the marker, 8 bytes of number and 64 of signature: 73 bytes.
    const std::string message = sequenceBytes + plain;
    unsigned char signature[64];
    crypto_sign_detached(
        signature, nullptr, reinterpret_cast<const unsigned char*>(message.data()), message.size(), secret);
    return plain + static_cast<char>(kSignatureMarker) + sequenceBytes
        + std::string(reinterpret_cast<const char*>(signature), 64);
}

TEST(LessonSignature, TheTeachersDatagramsPassAndEveryOtherIsRefused)
{
    const TKeySeed teacher = NewKeySeed();
    const TKeySeed student = NewKeySeed();
    TLessonVerifier verifier({ PublicKeyOf(teacher) });
    std::string tampered = SignedWith(teacher, 6000, "s1");
    tampered[1] = '0';
    struct TCase {
        const char* name;
        std::string datagram;
        TSignatureVerdict verdict;
    };
    const TCase cases[] = {
        { "signed bit", SignedWith(teacher, 1000, "s1"), TSignatureVerdict::Accepted },
        { "the same again", SignedWith(teacher, 1000, "s1"), TSignatureVerdict::Replayed },
        { "a later one", SignedWith(teacher, 5000, "c\x03\0abc"s), TSignatureVerdict::Accepted },
        { "late but inside the window", SignedWith(teacher, 5000 - 1023, "s0"), TSignatureVerdict::Accepted },
        { "taken inside the window", SignedWith(teacher, 5000 - 1023, "s0"), TSignatureVerdict::Replayed },
        { "behind the window", SignedWith(teacher, 5000 - 1024, "s0"), TSignatureVerdict::TooOld },
        { "unsigned bit", "s1", TSignatureVerdict::Unsigned },
        { "unsigned chat", "c\x05\0HACKED"s, TSignatureVerdict::Unsigned },
        { "empty", "", TSignatureVerdict::Unsigned },
        { "a student's key", SignedWith(student, 9000, "s1"), TSignatureVerdict::BadSignature },
        { "a digit changed", tampered, TSignatureVerdict::BadSignature },
        { "the window slid past a gap", SignedWith(teacher, 9000, "s1"), TSignatureVerdict::Accepted },
        { "inside the gap", SignedWith(teacher, 8999, "s1"), TSignatureVerdict::Accepted },
    };
    for (const TCase& c : cases) {
        std::string plain;
        EXPECT_EQ(VerdictOf(verifier, c.datagram, &plain), c.verdict) << c.name;
        if (c.verdict == TSignatureVerdict::Accepted) {
            EXPECT_EQ(plain.size() + kSignatureTrailerSize, c.datagram.size()) << c.name;
        }
    }
}

// TrustKey=K,K: the key is one key, and each datagram is taken once.
TEST(LessonSignature, AKeyTrustedTwiceTakesEachDatagramOnce)
{
    const TKeySeed teacher = NewKeySeed();
    const std::string hex = KeyHex(PublicKeyOf(teacher));
    const std::vector<TPublicKey> keys = ParseTrustedKeys(hex + "," + hex + " , " + hex);
    ASSERT_EQ(keys.size(), 1u);
    TLessonVerifier verifier({ PublicKeyOf(teacher), PublicKeyOf(teacher) });
    const std::string datagram = SignedWith(teacher, 77, "s1");
    EXPECT_EQ(VerdictOf(verifier, datagram), TSignatureVerdict::Accepted);
    EXPECT_EQ(VerdictOf(verifier, datagram), TSignatureVerdict::Replayed);
}

// Copies that know nothing of keys read a signed datagram as its plain one.
TEST(LessonSignature, SignedDatagramsReadAsThePlainOnes)
{
    TLessonSigner signer(NewKeySeed());
    EXPECT_EQ(BitOf(signer.Signed(BitDatagram(1))), 1);
    EXPECT_EQ(BitOf(signer.Signed(BitDatagram(0))), 0);
    EXPECT_EQ(ChatMessageOf(signer.Signed(ChatDatagram("\x10\x20urok"s))), "\x10\x20urok"s);
    // An empty line is still a message: the result must hold an empty text, which differs from
    // holding nothing.
    EXPECT_EQ(ChatMessageOf(signer.Signed(ChatDatagram(""))), "");
}

TEST(LessonKey, KeyFileHoldsTheSeedForItsOwnerOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("teacher.key"));
    const TKeySeed seed = NewKeySeed();
    SaveKeySeed(path, seed);
    EXPECT_EQ(LoadKeySeed(path), seed);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_EQ(text.size(), 66);
    EXPECT_TRUE(text.endsWith("\r\n"));
    const std::string hex = KeyHex(PublicKeyOf(seed));
    EXPECT_EQ(hex.size(), 64u);
    EXPECT_EQ(ParseTrustedKeys(hex), std::vector<TPublicKey> { PublicKeyOf(seed) });
    EXPECT_EQ(KeyFingerprint(PublicKeyOf(seed)).size(), 19u);
    SKIP_UNDER_WINE(kWineKeepsNoAccessList);
    EXPECT_TRUE(OnlyTheOwnerMayOpen(path));
}

// As OpenSSH does: a seed that others may read or change could be theirs
// too, so it is refused, with the command that mends it.
TEST(LessonKey, AKeyFileOthersMayReadIsRefusedWithItsMend)
{
    SKIP_UNDER_WINE("sets Unix permission bits, which a Windows file does not have (Qt changes only its "
                    "read-only flag there)");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("учитель 1.key"));
    const TKeySeed seed = NewKeySeed();
    SaveKeySeed(path, seed);
    using P = QFileDevice::Permission;
    const QFileDevice::Permissions owner = P::ReadOwner | P::WriteOwner;
    for (const QFileDevice::Permissions open :
        { owner | P::ReadGroup, owner | P::ReadOther, owner | P::WriteOther, owner | P::ReadGroup | P::ReadOther }) {
        ASSERT_TRUE(QFile::setPermissions(path, open));
        try {
            (void)LoadKeySeed(path);
            ADD_FAILURE() << std::hex << int(open) << " taken";
        } catch (const TAppError& error) {
            EXPECT_TRUE(error.Message().contains(QStringLiteral("chmod 600 '") + path + QLatin1Char('\'')))
                << error.Message().toStdString();
        }
    }
    ASSERT_TRUE(QFile::setPermissions(path, owner));
    EXPECT_EQ(LoadKeySeed(path), seed);
}

// A key file that is there is kept unless its replacement is asked for;
// the replacement is the owner's only, whatever the old file's mode.
TEST(LessonKey, ANewKeyReplacesAnOldOneOnlyWhenAsked)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("teacher.key"));
    const TPublicKey first = CreateKeyFile(path);
    EXPECT_THROW((void)CreateKeyFile(path), TAppError);
    EXPECT_EQ(PublicKeyOf(LoadKeySeed(path)), first);
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
            | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const TPublicKey second = CreateKeyFile(path, TKeyFileReplace::Allow);
    EXPECT_NE(second, first);
    EXPECT_EQ(PublicKeyOf(LoadKeySeed(path)), second);
}

TEST(LessonKey, BadKeysAreRefusedWithTheirText)
{
    const std::string good = KeyHex(PublicKeyOf(NewKeySeed()));
    const std::string other = KeyHex(PublicKeyOf(NewKeySeed()));
    EXPECT_EQ(ParseTrustedKeys(good + " , " + other).size(), 2u);
    for (const std::string& bad : { good.substr(1), good + "0", "x" + good.substr(1), "teacher"s }) {
        try {
            (void)ParseTrustedKeys(bad);
            ADD_FAILURE() << bad << " taken";
        } catch (const TAppError& error) {
            EXPECT_TRUE(error.Message().contains(QStringLiteral("TrustKey")))
                << error.Message().toStdString();
        }
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("teacher.key"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a key\r\n");
    file.close();
    try {
        (void)LoadKeySeed(path);
        ADD_FAILURE() << "no key taken";
    } catch (const TAppError& error) {
        EXPECT_TRUE(error.Message().contains(QDir::toNativeSeparators(path)))
            << error.Message().toStdString();
    }
}

// A teacher's link that signs, a student's that trusts only the teacher's
// key, and a forger on the same loopback (which the sender check accepts
// for a local Host): only what the teacher sent reaches the student, and
// the refusals are counted with their reason.
class SignedLink : public ::testing::Test {
protected:
    // Port 0 lets the system choose, so the teacher's HostPort can be set only once the student's
    // service runs. TrustKey must be in the settings before that start, because the start reads
    // it.
    SignedLink()
    {
        SaveKeySeed(dir.filePath(QStringLiteral("teacher.key")), seed);
        teacherSettings.Host = "127.0.0.1";
        teacherSettings.SignKey = dir.filePath(QStringLiteral("teacher.key")).toStdString();
        studentSettings.Host = "127.0.0.1";
        studentSettings.TrustKey = KeyHex(PublicKeyOf(seed));
        plainSettings.Host = "127.0.0.1";
        student.RestartService(0);
        plain.RestartService(0);
        teacherSettings.HostPort = student.ServicePort();
    }

    QTemporaryDir dir;
    TKeySeed seed = NewKeySeed();
    TNetSettings teacherSettings;
    TNetSettings studentSettings;
    TNetSettings plainSettings;
    TNetLink teacher { teacherSettings };
    TNetLink student { studentSettings };
    TNetLink plain { plainSettings };
    TRecordingReceivers studentWindows { student };
    TRecordingReceivers plainWindows { plain };
    TLoopbackSocket forger;
};

TEST_F(SignedLink, ForgedUnsignedAndReplayedDatagramsNeverReachTheStudent)
{
    SKIP_UNDER_WINE("catching a signed datagram and sending it again must fit in the time before its key is "
                    "disclosed (five intervals of 5 ms), which Wine's slower sockets often miss");
    teacher.SendChat("\x01lesson");
    teacher.SendBit(1);
    ASSERT_TRUE(WaitFor([&] { return studentWindows.Bits.size() == 1; }));
    EXPECT_EQ(studentWindows.Chats, std::vector<std::string> { "\x01lesson" });

    // What the teacher's copy signs, caught on its way and sent again at
    // once, three times: the first copy may pass, as it was never
    // delivered and its key has not left yet; every copy after it is a
    // replay.
    TLoopbackSocket catcher;
    teacherSettings.HostPort = catcher.Port();
    teacher.SendChat("signed once");
    std::optional<std::string> caught;
    do
        caught = catcher.Receive();
    while (caught && caught->front() != 'c');
    ASSERT_TRUE(caught);
    teacherSettings.HostPort = student.ServicePort();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(forger.SendTo(student.ServicePort(), *caught));
    ASSERT_TRUE(WaitFor([&] { return student.RefusedDatagrams() + studentWindows.Chats.size() == 1 + 3; }));
    EXPECT_GE(student.RefusedDatagrams(), 2u);
    const std::uint64_t refusedBefore = student.RefusedDatagrams();
    const std::size_t chatsBefore = studentWindows.Chats.size();

    struct TForgery {
        const char* name;
        std::string datagram;
        TRefusalReason reason;
    };
    const TForgery forgeries[] = {
        { "unsigned chat", ChatDatagram("урок окончен"), TRefusalReason::Unsigned },
        { "unsigned bit", "s1", TRefusalReason::Unsigned },
        { "signed by a student", SignedWith(NewKeySeed(), ~0ULL >> 1, "s0"), TRefusalReason::BadSignature },
        // The teacher signs with a chain: a single signature of his key is
        // a forgery, refused without being checked.
        { "the teacher's single signature", SignedWith(seed, ~0ULL >> 2, "s1"), TRefusalReason::BadSignature },
        { "the caught line under a changed chain", [&] {
             std::string d = *caught;
             d[d.size() - kChainTrailerSize + 3] ^= 1;
             return d;
         }(),
            TRefusalReason::BadSignature },
    };
    for (const TForgery& f : forgeries) {
        const std::uint64_t before = student.RefusedDatagrams();
        ASSERT_TRUE(forger.SendTo(student.ServicePort(), f.datagram));
        ASSERT_TRUE(WaitFor([&] { return student.RefusedDatagrams() == before + 1; })) << f.name;
        EXPECT_EQ(student.LastRefusalReason(), f.reason) << f.name;
    }
    // A flood of forged bits.
    for (int i = 0; i < 2000; ++i)
        (void)forger.SendTo(student.ServicePort(), "s1");
    ASSERT_TRUE(WaitFor([&] {
        return student.RefusedDatagrams() + student.DroppedDatagrams() >= refusedBefore + 5 + 2000;
    }));

    teacher.SendChat("\x02still here");
    ASSERT_TRUE(WaitFor([&] { return studentWindows.Chats.size() == chatsBefore + 1; }));
    EXPECT_EQ(studentWindows.Chats.back(), "\x02still here");
    EXPECT_EQ(studentWindows.Chats.front(), "\x01lesson");
    EXPECT_LE(studentWindows.Chats.size(), 3u);
    EXPECT_EQ(studentWindows.Bits, std::vector<int> { 1 });
}

// Every datagram of a lesson, recorded by a student and sent again after
// his copy restarted: none is taken, and the teacher's lesson goes on
// reaching him.
TEST_F(SignedLink, ALessonRecordedAndSentAfterARestartIsRefused)
{
    struct TSentRecorder final : TDatagramTap {
        std::vector<std::string> Datagrams;
        void Sent(TEndpoint, TEndpoint, std::string_view d) override { Datagrams.emplace_back(d); }
        void Received(TEndpoint, TEndpoint, std::string_view, bool) override { }
    };
    const QString sequences = dir.filePath(QStringLiteral("lesson_sequence.cfg"));
    const auto recorder = std::make_shared<TSentRecorder>();
    teacher.AddTap(recorder);
    {
        TNetLink before { studentSettings };
        TRecordingReceivers windows { before };
        before.SetSequenceFile(sequences);
        before.RestartService(0);
        teacherSettings.HostPort = before.ServicePort();
        teacher.SendChat("Привет класс");
        for (int bit : { 0, 1, 0, 0, 0, 0, 0, 1 })
            teacher.SendBit(bit);
        ASSERT_TRUE(WaitFor([&] { return windows.Bits.size() == 8; }));
        EXPECT_EQ(windows.Chats, std::vector<std::string> { "Привет класс" });
    }
    teacher.RemoveTap(recorder.get());

    TNetLink after { studentSettings };
    TRecordingReceivers windows { after };
    after.SetSequenceFile(sequences);
    after.RestartService(0);
    for (const std::string& datagram : recorder->Datagrams)
        ASSERT_TRUE(forger.SendTo(after.ServicePort(), datagram));
    ASSERT_TRUE(WaitFor([&] { return after.RefusedDatagrams() >= 1 + 8; }));
    teacherSettings.HostPort = after.ServicePort();
    // A restarted copy refuses the numbers it may have taken before, about
    // a second's worth: the teacher's lines get through after it.
    ASSERT_TRUE(WaitFor([&] {
        if (windows.Chats.empty())
            teacher.SendChat("после");
        return WaitFor([&] { return !windows.Chats.empty(); }, 100);
    }, 10000));
    EXPECT_EQ(windows.Chats.front(), "после");
    EXPECT_TRUE(windows.Bits.empty());
}

TEST_F(SignedLink, ACopyWithoutKeysReadsTheTeachersSignedDatagrams)
{
    teacherSettings.HostPort = plain.ServicePort();
    teacher.SendBit(0);
    teacher.SendChat("\x03hello");
    ASSERT_TRUE(WaitFor([&] { return plainWindows.Chats.size() == 1; }));
    EXPECT_EQ(plainWindows.Bits, std::vector<int> { 0 });
    EXPECT_EQ(plainWindows.Chats, std::vector<std::string> { "\x03hello" });
}

TEST_F(SignedLink, AKeyFileThatHoldsNoKeyFailsTheSend)
{
    QFile file(dir.filePath(QStringLiteral("teacher.key")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("0123\r\n");
    file.close();
    teacherSettings.SignKey = dir.filePath(QStringLiteral("teacher.key")).toStdString();
    TNetLink fresh { teacherSettings };
    // The service starts, reading the key ahead: its fault is the send's.
    fresh.RestartService(0);
    EXPECT_TRUE(fresh.ServiceRunning());
    EXPECT_THROW(fresh.SendBit(1), TAppError);
    teacherSettings.TrustKey = "not a key";
    EXPECT_THROW(fresh.RestartService(0), TAppError);
    EXPECT_FALSE(fresh.ServiceRunning());
}

// A recording under a stranger's flood of 100,000 refused datagrams holds
// the accepted ones only; a recording for a lesson on attacks keeps a
// bounded sample of the refused ones besides.
TEST_F(SignedLink, ARecordingKeepsWhatTheLessonAcceptedAndCountsTheRest)
{
    SKIP_UNDER_WINE(kWineDropsInFloods);
    for (const std::uint64_t kept : { std::uint64_t { 0 }, std::uint64_t { 10 } }) {
        SCOPED_TRACE(kept);
        const QString path = dir.filePath(QStringLiteral("урок-%1.pcap").arg(kept));
        auto writer = std::make_shared<TCaptureWriter>(path, kept);
        student.AddTap(writer);
        const std::uint64_t acceptedBefore = student.AcceptedDatagrams();
        const std::uint64_t refusedBefore = student.RefusedDatagrams();
        teacher.SendChat("before");
        ASSERT_TRUE(WaitFor([&] { return student.AcceptedDatagrams() == acceptedBefore + 1; }));
        for (int i = 0; i < 100000; ++i)
            (void)forger.SendTo(student.ServicePort(), i % 2 ? "s1" : ChatDatagram("урок окончен"));
        teacher.SendChat("after");
        ASSERT_TRUE(WaitFor([&] { return student.AcceptedDatagrams() == acceptedBefore + 2; }));
        const std::uint64_t refused = student.RefusedDatagrams() - refusedBefore;
        EXPECT_GT(refused, 0u);
        EXPECT_EQ(writer->Refused(), refused);
        student.RemoveTap(writer.get());
        writer->Close();

        // The lesson's signed lines, the chain's own datagrams and the
        // sample of refused ones, nothing more.
        const std::vector<TCapturedDatagram> records = ReadCapture(path);
        std::vector<std::string> accepted;
        std::size_t chain = 0;
        std::size_t sample = 0;
        for (const TCapturedDatagram& record : records) {
            if (const std::optional<TChainTrailer> trailer = ChainTrailerOf(record.Payload))
                accepted.emplace_back(*ChatMessageOf(trailer->Plain));
            else if (record.Payload[0] == 'k')
                ++chain;
            else
                ++sample;
        }
        EXPECT_EQ(accepted, (std::vector<std::string> { "before", "after" }));
        EXPECT_GT(chain, 0u);
        EXPECT_EQ(sample, std::min(kept, refused));
    }
}

} // namespace
