#include "common/app_error.h"
#include "net/capture_reader.h"
#include "net/capture_writer.h"
#include "net/datagram_format.h"
#include "net/lesson_key.h"
#include "net/lesson_signature.h"
#include "net/netlink.h"
#include "tests/net/loopback_socket.h"
#include "tests/net/recording_receivers.h"
#include "tests/support/owner_only.h"
#include "tests/support/wait.h"
#include "tests/support/wine_skip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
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
    for (int i = 0; i < 8; ++i)
        sequenceBytes += static_cast<char>((sequence >> (8 * i)) & 0xFF);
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
        std::string_view plain;
        EXPECT_EQ(verifier.Check(c.datagram, plain), c.verdict) << c.name;
        if (c.verdict == TSignatureVerdict::Accepted) {
            EXPECT_EQ(plain.size() + kSignatureTrailerSize, c.datagram.size()) << c.name;
        }
    }
}

// Copies that know nothing of keys read a signed datagram as its plain one.
TEST(LessonSignature, SignedDatagramsReadAsThePlainOnes)
{
    TLessonSigner signer(NewKeySeed());
    EXPECT_EQ(BitOf(signer.Signed(BitDatagram(1))), 1);
    EXPECT_EQ(BitOf(signer.Signed(BitDatagram(0))), 0);
    EXPECT_EQ(ChatMessageOf(signer.Signed(ChatDatagram("\x10\x20urok"s))), "\x10\x20urok"s);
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

TEST(LessonKey, BadKeysAreRefusedWithTheirText)
{
    const std::string good = KeyHex(PublicKeyOf(NewKeySeed()));
    EXPECT_EQ(ParseTrustedKeys(good + " , " + good).size(), 2u);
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
    teacher.SendChat("\x01lesson");
    teacher.SendBit(1);
    ASSERT_TRUE(WaitFor([&] { return studentWindows.Bits.size() == 1; }));
    EXPECT_EQ(studentWindows.Chats, std::vector<std::string> { "\x01lesson" });

    // What the teacher's copy signs, caught on its way and sent again.
    TLoopbackSocket catcher;
    teacherSettings.HostPort = catcher.Port();
    teacher.SendChat("signed once");
    const std::optional<std::string> caught = catcher.Receive();
    ASSERT_TRUE(caught);
    teacherSettings.HostPort = student.ServicePort();

    struct TForgery {
        const char* name;
        std::string datagram;
        TRefusalReason reason;
    };
    const TForgery forgeries[] = {
        { "unsigned chat", ChatDatagram("урок окончен"), TRefusalReason::Unsigned },
        { "unsigned bit", "s1", TRefusalReason::Unsigned },
        { "signed by a student", SignedWith(NewKeySeed(), ~0ULL >> 1, "s0"), TRefusalReason::BadSignature },
        { "the teacher's bit with a changed digit",
            [&] {
                std::string d = SignedWith(seed, ~0ULL >> 2, "s1");
                d[1] = '0';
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
    // The caught datagram once more: the first copy of it passes, as it
    // was never delivered; every copy after it is a replay.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(forger.SendTo(student.ServicePort(), *caught));
    ASSERT_TRUE(WaitFor([&] { return student.RefusedDatagrams() == 6; }));
    EXPECT_EQ(student.LastRefusalReason(), TRefusalReason::Replayed);
    // A flood of forged bits.
    for (int i = 0; i < 2000; ++i)
        (void)forger.SendTo(student.ServicePort(), "s1");
    ASSERT_TRUE(WaitFor([&] { return student.RefusedDatagrams() + student.DroppedDatagrams() >= 6 + 2000; }));

    teacher.SendChat("\x02still here");
    ASSERT_TRUE(WaitFor([&] { return studentWindows.Chats.size() == 3; }));
    EXPECT_EQ(
        studentWindows.Chats, (std::vector<std::string> { "\x01lesson", "signed once", "\x02still here" }));
    EXPECT_EQ(studentWindows.Bits, std::vector<int> { 1 });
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

        const std::vector<TCapturedDatagram> records = ReadCapture(path);
        ASSERT_EQ(records.size(), 2 + std::min(kept, refused));
        std::vector<std::string> accepted;
        for (const TCapturedDatagram& record : records) {
            std::string_view body;
            TLessonVerifier check({ PublicKeyOf(seed) });
            if (check.Check(record.Payload, body) == TSignatureVerdict::Accepted)
                accepted.push_back(std::string(*ChatMessageOf(body)));
        }
        EXPECT_EQ(accepted, (std::vector<std::string> { "before", "after" }));
    }
}

} // namespace
