// Chained signing on a clock of the test's own: what a receiver takes,
// when, and what it refuses without a signature check.
#include "net/datagram_format.h"
#include "net/key_chain.h"
#include "net/lesson_key.h"
#include "net/lesson_signature.h"
#include "tests/net/signature_sink.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using namespace std::string_literals;

namespace {

constexpr auto kInterval = std::chrono::microseconds(kIntervalMicroseconds);

// A teacher's signer and a student's verifier, and the wire between them,
// on which the test may also put datagrams of its own.
class ChainedLesson : public ::testing::Test {
protected:
    // The signer's output at now goes to the student at now + delay.
    void Send(std::string_view plain)
    {
        std::vector<std::string> out;
        teacher.Chained(plain, now, out);
        Deliver(out);
    }
    void Tick(std::chrono::microseconds step)
    {
        const auto end = now + step;
        for (;;) {
            const auto due = teacher.NextDue();
            if (!due || *due > end)
                break;
            now = std::max(now, *due);
            std::vector<std::string> out;
            teacher.Due(now, out);
            Deliver(out);
        }
        now = end;
    }
    void Deliver(const std::vector<std::string>& datagrams)
    {
        for (const std::string& d : datagrams) {
            wire.push_back(d);
            student.Check({ d, {}, {} }, now, verdicts);
            if (late)
                late->Check({ d, {}, {} }, now, lateVerdicts);
        }
    }
    void Forge(std::string_view datagram) { student.Check({ datagram, {}, {} }, now, verdicts); }

    TKeySeed seed = NewKeySeed();
    TLessonSigner teacher { seed };
    TLessonVerifier student { { PublicKeyOf(seed) } };
    TSigningClock::time_point now = TSigningClock::now();
    std::vector<std::string> wire;
    TRecordingVerdicts verdicts;
    std::unique_ptr<TLessonVerifier> late; // a copy that started later
    TRecordingVerdicts lateVerdicts;
};

TEST_F(ChainedLesson, DatagramsAreTakenInOrderOnceTheirKeyComes)
{
    Send(BitDatagram(1));
    Send(ChatDatagram("урок"));
    EXPECT_TRUE(verdicts.Plain.empty());
    EXPECT_EQ(student.Held(), 2u);
    Tick(kInterval * (kDisclosureLag + 1));
    EXPECT_EQ(verdicts.Plain, (std::vector<std::string> { BitDatagram(1), ChatDatagram("урок") }));
    EXPECT_TRUE(verdicts.Refusals.empty());
    EXPECT_EQ(student.Held(), 0u);
    // The keys keep coming while nothing is sent, and a lesson resumed
    // later is taken just as soon.
    Tick(3s);
    Send(BitDatagram(0));
    Tick(kInterval * (kDisclosureLag + 1));
    EXPECT_EQ(verdicts.Plain.back(), BitDatagram(0));
    EXPECT_TRUE(verdicts.Refusals.empty());
    // A copy that knows no keys reads the plain part as always, and drops
    // the chain's own datagrams.
    for (const std::string& d : wire) {
        if (d[0] == 's')
            EXPECT_TRUE(BitOf(d));
        else if (d[0] == 'c')
            EXPECT_EQ(ChatMessageOf(d), "урок");
        else
            EXPECT_EQ(d[0], 'k');
    }
}

// A copy that starts late learns the chain from the anchor sent again
// every second and takes everything that follows it.
TEST_F(ChainedLesson, ACopyThatJoinsLateTakesTheLessonFromTheNextAnchor)
{
    Send(BitDatagram(1));
    Tick(300ms);
    late = std::make_unique<TLessonVerifier>(std::vector<TPublicKey> { PublicKeyOf(seed) });
    std::vector<std::string> sent;
    for (int i = 0; i < 400; ++i) {
        sent.push_back(BitDatagram((i / 3) % 2));
        Send(sent.back());
        Tick(5ms);
    }
    Tick(kInterval * (kDisclosureLag + 1));
    ASSERT_GT(lateVerdicts.Plain.size(), 100u);
    ASSERT_LT(lateVerdicts.Plain.size(), 400u);
    EXPECT_EQ(lateVerdicts.Plain, std::vector<std::string>(sent.end() - static_cast<std::ptrdiff_t>(lateVerdicts.Plain.size()), sent.end()));
    EXPECT_EQ(verdicts.Plain.size(), 401u);
    EXPECT_TRUE(verdicts.Refusals.empty());
}

TEST_F(ChainedLesson, ForgeriesCostAMacAndAreRefused)
{
    Send(BitDatagram(1));
    const std::string genuine = wire.back();
    // Under the teacher's chain but not his key: refused when the key comes.
    std::string altered = genuine;
    altered[1] = '0';
    Forge(altered);
    std::string otherMac = genuine;
    otherMac.back() ^= 1;
    Forge(otherMac);
    // Of no chain the student knows, and a key that does not hash down to
    // the chain's: refused at once.
    std::string otherChain = genuine;
    otherChain[otherChain.size() - kChainTrailerSize + 3] ^= 1;
    Forge(otherChain);
    const std::optional<TChainTrailer> trailer = ChainTrailerOf(genuine);
    ASSERT_TRUE(trailer);
    Forge(DisclosureDatagram({ trailer->Chain, trailer->Interval, TChainKey { 7 } }));
    ASSERT_EQ(verdicts.Refusals.size(), 2u);
    for (const TSignatureVerdict v : verdicts.Refusals)
        EXPECT_EQ(v, TSignatureVerdict::BadSignature);

    // One the student missed, caught by a forger and sent once its key
    // has left: anyone could have made it.
    std::vector<std::string> missed;
    teacher.Chained(BitDatagram(0), now, missed);
    Tick(kInterval * (kDisclosureLag + 1));
    EXPECT_EQ(verdicts.Plain, std::vector<std::string> { BitDatagram(1) });
    EXPECT_EQ(verdicts.Refusals.size(), 4u);
    Forge(missed.back());
    EXPECT_EQ(verdicts.Refusals.back(), TSignatureVerdict::Late);
    Forge(genuine);
    EXPECT_EQ(verdicts.Refusals.back(), TSignatureVerdict::Replayed);
    EXPECT_EQ(verdicts.Plain.size(), 1u);
}

TEST_F(ChainedLesson, ACopySentAgainBeforeItsKeyIsTakenOnce)
{
    Send(ChatDatagram("один раз"));
    Forge(wire.back());
    Forge(wire.back());
    Tick(kInterval * (kDisclosureLag + 1));
    EXPECT_EQ(verdicts.Plain, std::vector<std::string> { ChatDatagram("один раз") });
    EXPECT_EQ(verdicts.Refusals, (std::vector<TSignatureVerdict> { TSignatureVerdict::Replayed, TSignatureVerdict::Replayed }));
}

// Forged anchors of chains nobody knows: a bounded number a second is
// checked, the rest refused unchecked; the teacher's own chain goes on.
TEST_F(ChainedLesson, AFloodOfForgedAnchorsBuysABoundedNumberOfChecks)
{
    Send(BitDatagram(1));
    TAnchor forged;
    forged.Chain = { 1, 2, 3 };
    const std::string body = AnchorBody(forged);
    const std::string anchor = body + std::string(64, '\x11');
    for (int i = 0; i < 10 * TLessonVerifier::kAnchorChecksPerSecond; ++i)
        Forge(anchor);
    EXPECT_EQ(verdicts.Refusals.size(), 10u * TLessonVerifier::kAnchorChecksPerSecond);
    // A real anchor of a new chain waits for the next second's checks.
    TLessonSigner restarted { seed };
    std::vector<std::string> out;
    restarted.Chained(BitDatagram(0), now, out);
    ASSERT_GE(out.size(), 2u);
    Forge(out[0]);
    EXPECT_EQ(verdicts.Refusals.back(), TSignatureVerdict::BadSignature);
    now += 1s;
    Forge(out[0]);
    EXPECT_EQ(verdicts.ChainDatagrams, 2);
}

// At most kMostHeld datagrams wait for keys; beyond them a forger's flood
// is refused, and what waited is decided when its key comes.
TEST_F(ChainedLesson, WhatWaitsForItsKeyIsBounded)
{
    Send(BitDatagram(1));
    std::string forged = wire.back();
    for (std::size_t i = 0; i < TLessonVerifier::kMostHeld + 10; ++i) {
        forged[forged.size() - 1] = static_cast<char>(i);
        forged[forged.size() - 2] = static_cast<char>(i >> 8);
        forged[forged.size() - 3] = static_cast<char>(i >> 16);
        Forge(forged);
    }
    EXPECT_EQ(student.Held(), TLessonVerifier::kMostHeld);
    EXPECT_EQ(verdicts.Refusals.size(), 11u);
    EXPECT_EQ(verdicts.Refusals.back(), TSignatureVerdict::Overflow);
    Tick(kInterval * (kDisclosureLag + 1));
    EXPECT_EQ(verdicts.Plain, std::vector<std::string> { BitDatagram(1) });
    EXPECT_EQ(student.Held(), 0u);
}

// A lesson longer than a chain: the next chain takes over, announced under
// the old one, and not a bit is lost on the way.
TEST_F(ChainedLesson, ALessonOutlastsItsChain)
{
    const auto chainTime = kInterval * kChainLength;
    std::vector<std::string> sent;
    for (auto elapsed = std::chrono::microseconds(0); elapsed < chainTime + 30s; elapsed += 40ms) {
        sent.push_back(BitDatagram(static_cast<int>(sent.size() % 2)));
        Send(sent.back());
        Tick(40ms);
    }
    Tick(kInterval * (kDisclosureLag + 1));
    EXPECT_EQ(verdicts.Plain.size(), sent.size());
    EXPECT_TRUE(verdicts.Plain == sent);
    EXPECT_TRUE(verdicts.Refusals.empty());
}

// The chain's key check: a key hashes down to every earlier one.
TEST(KeyChain, EachKeyHashesToThePrecedingOne)
{
    TKeyChain chain;
    const TChainKey k1000 = chain.Key(1000);
    EXPECT_EQ(ChainStep(chain.Key(1001)), k1000);
    EXPECT_EQ(ChainKeyBack(chain.Key(1536), 1536, 1000), k1000);
    EXPECT_EQ(ChainStep(chain.Key(512)), chain.Key(511));
    EXPECT_EQ(ChainKeyBack(chain.Key(kChainLength - 1), kChainLength - 1, 0), chain.Key(0));
}

} // namespace
