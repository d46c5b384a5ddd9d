// The sequence numbers kept across restarts.
#include "common/app_error.h"
#include "net/datagram_format.h"
#include "net/lesson_key.h"
#include "net/lesson_signature.h"
#include "net/sequence_store.h"
#include "tests/net/signature_sink.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;
using namespace std::string_literals;

namespace {

// What a signer sends, with when.
struct TTimed {
    TSigningClock::time_point At;
    std::string Datagram;
};

void Append(std::vector<TTimed>& lesson, TSigningClock::time_point at, std::vector<std::string> out)
{
    for (std::string& d : out)
        lesson.push_back({ at, std::move(d) });
}

std::vector<TTimed> Stream(TLessonSigner& signer, TSigningClock::time_point& now, int bits)
{
    std::vector<TTimed> lesson;
    for (int i = 0; i < bits; ++i) {
        std::vector<std::string> out;
        signer.Chained(BitDatagram(i % 2), now, out);
        Append(lesson, now, std::move(out));
        for (int step = 0; step < 2; ++step) {
            now += 500us;
            out.clear();
            signer.Due(now, out);
            Append(lesson, now, std::move(out));
        }
    }
    for (int step = 0; step < 100; ++step) {
        now += 1ms;
        std::vector<std::string> out;
        signer.Due(now, out);
        Append(lesson, now, std::move(out));
    }
    return lesson;
}

class SequenceStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("lesson_sequence.cfg"));
    TKeySeed seed = NewKeySeed();
};

// A lesson recorded by a student, sent to his copy again after it
// restarted: nothing is taken, whether single or chained signatures; a
// copy that had nothing kept takes the single ones again, which is what
// the file is for.
TEST_F(SequenceStoreTest, ARestartedCopyRefusesWhatItTookBefore)
{
    TSigningClock::time_point now = TSigningClock::now();
    TLessonSigner teacher(seed);
    const TSigningClock::time_point start = now;
    // A single signature counts until the teacher's chain is known.
    std::vector<TTimed> lesson { { now, teacher.Signed(ChatDatagram("Привет класс")) } };
    for (TTimed& d : Stream(teacher, now, 50))
        lesson.push_back(std::move(d));
    // Heard as it was sent, shifted to a later hour.
    const auto hear = [&](TLessonVerifier& student, std::chrono::hours later) {
        TRecordingVerdicts verdicts;
        for (const TTimed& d : lesson)
            student.Check({ d.Datagram, {}, {} }, d.At + later, verdicts);
        return verdicts;
    };
    {
        TLessonVerifier before({ PublicKeyOf(seed) }, std::make_shared<TSequenceStore>(path));
        EXPECT_EQ(hear(before, 0h).Plain.size(), 51u);
    }
    TLessonVerifier after({ PublicKeyOf(seed) }, std::make_shared<TSequenceStore>(path));
    const TRecordingVerdicts again = hear(after, 1h);
    EXPECT_TRUE(again.Plain.empty());
    EXPECT_EQ(again.ChainDatagrams, 0);

    TLessonVerifier forgetful({ PublicKeyOf(seed) });
    EXPECT_EQ(hear(forgetful, 1h).Plain.size(), 51u);
    (void)start;
}

// A teacher who restarts signs above every number used before, even with
// a clock set back.
TEST_F(SequenceStoreTest, ARestartedTeacherNeverSignsANumberTwice)
{
    const auto sequenceOf = [](const std::string& datagram) {
        std::uint64_t n = 0;
        for (int i = 0; i < 8; ++i)
            n |= std::uint64_t { static_cast<unsigned char>(datagram[datagram.size() - 72 + static_cast<std::size_t>(i)]) } << (8 * i);
        return n;
    };
    std::uint64_t last = 0;
    {
        TLessonSigner teacher(seed, std::make_shared<TSequenceStore>(path));
        for (int i = 0; i < 10; ++i)
            last = sequenceOf(teacher.Signed("s1"));
    }
    // The file says a number far ahead of the clock was reached.
    const std::uint64_t ahead = last + 50 * TSequenceStore::kReserve;
    {
        TSequenceStore store(path);
        store.ReserveSent(ahead);
    }
    TLessonSigner restarted(seed, std::make_shared<TSequenceStore>(path));
    EXPECT_GT(sequenceOf(restarted.Signed("s1")), ahead);
}

// The file holds a limit a block ahead, so a lesson writes it about once a
// second, not once a datagram.
TEST_F(SequenceStoreTest, TheFileIsWrittenABlockAhead)
{
    auto store = std::make_shared<TSequenceStore>(path);
    TLessonSigner teacher(seed, store);
    (void)teacher.Signed("s1");
    const std::uint64_t limit = store->SentLimit();
    for (int i = 0; i < 1000; ++i)
        (void)teacher.Signed("s1");
    EXPECT_EQ(store->SentLimit(), limit);
    EXPECT_EQ(TSequenceStore(path).SentLimit(), limit);
    EXPECT_TRUE(store->Failure().isEmpty());
}

TEST_F(SequenceStoreTest, ADamagedFileIsRefusedWithItsName)
{
    const std::string key = KeyHex(PublicKeyOf(seed));
    for (const std::string& text : { "Sent=12x\r\n"s, "Sent=\r\n"s, key + "=-1\r\n", key.substr(2) + "=5\r\n",
             "garbage\r\n"s, key + "=18446744073709551616\r\n" }) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.data(), static_cast<qint64>(text.size()));
        file.close();
        try {
            TSequenceStore store(path);
            ADD_FAILURE() << text << " taken";
        } catch (const TAppError& error) {
            EXPECT_TRUE(error.Message().contains(QStringLiteral("lesson_sequence.cfg"))) << text;
        }
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(("; comment\r\nSent=5\r\n" + key + "=9 chained\r\n" + key + "=7\r\n").c_str());
    file.close();
    const TSequenceStore store(path);
    EXPECT_EQ(store.SentLimit(), 5u);
    EXPECT_EQ(store.TakenLimit(PublicKeyOf(seed)), 9u);
    EXPECT_TRUE(store.Chained(PublicKeyOf(seed)));
}

} // namespace
