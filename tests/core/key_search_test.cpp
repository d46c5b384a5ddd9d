/*
 * Recovers the start value of the scrambler in two ways and compares the results with the value
 * used to encrypt. SearchKeys tries all start values and ranks the decryptions by score, while
 * DeriveFromKnownPlain computes the value from a piece of known text and records each step. Start
 * values that differ by 128 scramble alike, so both report a value below 128 and its twin. The
 * last test covers PrintableKeyGroups, which lists candidates for a short cipher text by start
 * value instead of score.
 */
#include "core/key_search.h"
#include "core/keystream.h"
#include "core/known_plaintext.h"
#include "tests/support/cipher_samples.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using CipherSamples::RussianSentence;
using CipherSamples::Scrambled;

TEST(KeySearch, FindsTheStartValueAndItsTwinAsTheBestGroup)
{
    const std::string plain = RussianSentence();
    // The lead over the second group demanded below is only expected of a text of some length, so
    // a shortened sample fails here first.
    ASSERT_GE(plain.size(), 55u);
    // The values cover both halves of the range: 205 is 77 + 128 and 255 is 127 + 128. For 205 the
    // mask 0x7F gives 77, so the group found must be 77 with twin 205, the same as for 77 itself.
    for (const int start : { 77, 205, 1, 99, 127, 255 }) {
        const std::vector<TKeyGroup> groups = SearchKeys(Scrambled(plain, start));
        ASSERT_EQ(groups.size(), 128u);
        EXPECT_EQ(groups[0].StartValue, start & 0x7F) << start;
        EXPECT_EQ(groups[0].Twin, (start & 0x7F) + 128) << start;
        EXPECT_EQ(groups[0].Plain, plain) << start;
        EXPECT_EQ(groups[0].Phase, KeystreamPhase(static_cast<std::uint8_t>(start))) << start;
        // Clearly ahead of the runner-up, so the lesson reads at a glance.
        EXPECT_GT(groups[0].Score, groups[1].Score + 1.0) << start;
    }
}

TEST(KeySearch, ListsEveryGroupOnceAndTheKeylessOneAsSuch)
{
    const std::vector<TKeyGroup> groups = SearchKeys(Scrambled(RussianSentence(), 77));
    std::set<int> members;
    for (const TKeyGroup& group : groups) {
        members.insert(group.StartValue);
        members.insert(group.Twin);
        EXPECT_EQ(group.Phase.has_value(), group.StartValue != 0) << int(group.StartValue);
    }
    // 256 different members mean that every possible start value belongs to some group. With the
    // 128 groups of two asserted in the test before, none can then be listed twice.
    EXPECT_EQ(members.size(), 256u);
    // Neighbours may have equal scores; the list only must not rise.
    for (std::size_t i = 1; i < groups.size(); ++i)
        EXPECT_GE(groups[i - 1].Score, groups[i].Score);
}

TEST(KeySearch, ZeroAndOneHundredTwentyEightLeaveThePlainText)
{
    const std::string plain = RussianSentence();
    for (const int start : { 0, 128 }) {
        const std::string cipher = Scrambled(plain, start);
        // These two start values change nothing, so the best group has to be the one without a
        // phase, and its decryption is the cipher text itself.
        EXPECT_EQ(cipher, plain) << start;
        const std::vector<TKeyGroup> groups = SearchKeys(cipher);
        EXPECT_EQ(groups[0].StartValue, 0) << start;
        EXPECT_EQ(groups[0].Twin, 128) << start;
        EXPECT_FALSE(groups[0].Phase) << start;
        EXPECT_EQ(groups[0].Plain, plain) << start;
    }
}

// The registers the engine itself goes through while it scrambles.
class TRegisterTrace final : public TScremblerOwner {
public:
    explicit TRegisterTrace(const TScremblerEngine& engine)
        : m_engine(engine)
    {
    }
    void ByteStarted(std::uint8_t) override { }
    void StepComputed() override { }
    void BitReady(std::uint8_t) override { }
    // Called once per bit after the shift, so entry t is the register after step t and each byte
    // adds eight entries. The value is copied, as the engine overwrites its register at the next
    // step.
    void RegisterShifted() override { Registers.push_back(m_engine.Reg); }
    void ByteDone(std::uint8_t) override { }
    std::vector<std::uint8_t> Registers;

private:
    // Only a reference is kept, so the engine must outlive the trace.
    const TScremblerEngine& m_engine;
};

TEST(KnownPlaintext, ThreeCharactersGiveTheStartValueAndTheEnginesRegisters)
{
    const std::string plain = RussianSentence();
    TScremblerEngine engine;
    engine.SetStartReg(77);
    TRegisterTrace trace(engine);
    std::string cipher;
    // One engine scrambles the whole text without being reset. The register carries over from byte
    // to byte, and the trace gets one unbroken run of steps.
    for (const char c : plain)
        cipher += static_cast<char>(engine.ScrambleByte(static_cast<std::uint8_t>(c), trace));

    // Three characters give 24 keystream bits: the first eight settle the register, the other
    // sixteen can only confirm it.
    const TKnownPlainResult result = DeriveFromKnownPlain(cipher, plain.substr(0, 3), 0);
    ASSERT_EQ(result.Outcome, TKnownPlainOutcome::Found);
    EXPECT_EQ(result.StartValue, 77);
    EXPECT_EQ(result.Twin, 205);
    EXPECT_EQ(result.Plain, plain);

    ASSERT_EQ(result.Steps.size(), 24u);
    for (std::size_t t = 0; t < 24; ++t) {
        const TKnownPlainStep& step = result.Steps[t];
        EXPECT_EQ(step.Bit, t);
        EXPECT_EQ(step.Register, trace.Registers[t]) << "step " << t;
        // Scrambling is an exclusive or, so cipher bit and plain bit together give back the
        // keystream bit.
        EXPECT_EQ(step.KeyBit, step.CipherBit ^ step.PlainBit) << "step " << t;
        EXPECT_TRUE(step.Agrees) << "step " << t;
        // The count of known register bits grows by one per step and stops at the register's
        // width: 1 at step 0, 8 at step 7 and still 8 at step 23.
        EXPECT_EQ(step.KnownBits, std::min<int>(static_cast<int>(t) + 1, 8));
    }
    // One step: the first character's eight keystream bits are the
    // register itself, and from there every register agrees.
    EXPECT_EQ(result.Steps[7].KeyRegister, trace.Registers[7]);
    for (std::size_t t = 7; t < 24; ++t)
        EXPECT_EQ(result.Steps[t].KeyRegister, result.Steps[t].Register) << "step " << t;
    ASSERT_EQ(result.BackSteps.size(), 9u);
    EXPECT_EQ(result.BackSteps.front(), trace.Registers[7]);
    // The way back starts at the register after step 7 and undoes one step at a time: entry 1 is
    // the register after step 6, entry 7 the one after step 0. Undoing that step too gives the
    // start value, hence nine entries.
    for (std::size_t i = 1; i < 8; ++i)
        EXPECT_EQ(result.BackSteps[i], trace.Registers[7 - i]) << i;
    EXPECT_EQ(result.BackSteps.back(), 77);
}

TEST(KnownPlaintext, OneCharacterAnywhereIsEnough)
{
    const std::string plain = RussianSentence();
    for (const int start : { 77, 205, 3, 200 }) {
        const std::string cipher = Scrambled(plain, start);
        // The offsets include both ends of the text, since the last character has nothing after it
        // that could confirm the result.
        for (const std::size_t offset :
            { std::size_t(0), std::size_t(1), std::size_t(17), plain.size() - 1 }) {
            const TKnownPlainResult result = DeriveFromKnownPlain(cipher, plain.substr(offset, 1), offset);
            ASSERT_EQ(result.Outcome, TKnownPlainOutcome::Found) << start << " at " << offset;
            // The value reported is the lower one of the pair: 205 comes back as 77 and 200 as 72.
            EXPECT_EQ(result.StartValue, start & 0x7F) << start << " at " << offset;
            EXPECT_EQ(result.Plain, plain) << start << " at " << offset;
            // The known character ends after (offset + 1) * 8 steps, all of which are undone, and
            // the register it starts from is listed as well. Offset 17 gives 145 entries.
            EXPECT_EQ(result.BackSteps.size(), offset * 8 + 9);
        }
    }
}

TEST(KnownPlaintext, ReportsWhatItCannotUse)
{
    const std::string plain = RussianSentence();
    const std::string cipher = Scrambled(plain, 77);
    // A row count of 0 means that the number of steps is not checked. The wrong second character
    // leaves it open because the contradiction may come at any of that character's bits. In the
    // case before it only bit 7 is flipped, and bits are taken from the lowest up, so it shows at
    // the eighth step.
    const struct {
        const char* what;
        std::string known;
        std::size_t offset;
        TKnownPlainOutcome outcome;
        std::size_t rows;
    } cases[] = {
        { "nothing known", "", 0, TKnownPlainOutcome::NoKnownText, 0 },
        { "past the end", plain.substr(plain.size() - 2), plain.size() - 1, TKnownPlainOutcome::OutsideCipher,
            0 },
        { "offset past the end", "x", plain.size() + 5, TKnownPlainOutcome::OutsideCipher, 0 },
        // Bit 7 of the first keystream byte cannot follow from its bits 0 and 1.
        { "one character no key gives", std::string(1, static_cast<char>(plain[0] ^ 0x80)), 0,
            TKnownPlainOutcome::Contradiction, 8 },
        { "a wrong second character", plain.substr(0, 1) + "\xC6", 0, TKnownPlainOutcome::Contradiction, 0 },
    };
    for (const auto& c : cases) {
        const TKnownPlainResult result = DeriveFromKnownPlain(cipher, c.known, c.offset);
        EXPECT_EQ(result.Outcome, c.outcome) << c.what;
        if (c.rows > 0) {
            EXPECT_EQ(result.Steps.size(), c.rows) << c.what;
        }
        // The steps end with the one that disagrees, so the reader can see where the known text
        // fails, and no decryption is offered.
        if (c.outcome == TKnownPlainOutcome::Contradiction) {
            ASSERT_FALSE(result.Steps.empty()) << c.what;
            EXPECT_FALSE(result.Steps.back().Agrees) << c.what;
            EXPECT_TRUE(result.Plain.empty()) << c.what;
        }
    }
}

TEST(KnownPlaintext, ACipherTextEqualToItsPlainTextHasNoKeystream)
{
    const std::string plain = RussianSentence();
    for (const int start : { 0, 128 }) {
        const TKnownPlainResult result = DeriveFromKnownPlain(Scrambled(plain, start), plain.substr(0, 4), 0);
        // A keystream of zeros is a valid finding and not a contradiction: the derivation succeeds
        // with start value 0, and GivesKeystream tells this case apart.
        ASSERT_EQ(result.Outcome, TKnownPlainOutcome::Found) << start;
        EXPECT_EQ(result.StartValue, 0) << start;
        EXPECT_EQ(result.Twin, 128) << start;
        EXPECT_FALSE(GivesKeystream(result.StartValue));
    }
}

} // namespace

namespace {

// Every group listed for a short cipher reads as printable text, the right
// one among them, in the order of start values.
TEST(KeySearch, EveryPrintableGroupIsListedWithItsDecryption)
{
    for (const int start : { 1, 77, 100 }) {
        const std::string cipher = Scrambled("AB\r", start);
        const std::vector<TKeyGroup> groups = PrintableKeyGroups(cipher);
        // Marks the start values that were listed, so that the right one can be looked up after
        // the loop.
        std::vector<bool> listed(128);
        for (const TKeyGroup& group : groups) {
            listed[group.StartValue] = true;
            for (const char c : group.Plain) {
                const auto b = static_cast<std::uint8_t>(c);
                EXPECT_TRUE(b >= 0x20 || b == '\r' || b == '\n' || b == '\t') << start << ": " << int(b);
            }
        }
        // Other start values may give printable text too, so the right one only has to be among
        // those listed.
        ASSERT_TRUE(listed[start % 128]) << start;
        for (const TKeyGroup& group : groups) {
            if (group.StartValue == start % 128) {
                EXPECT_EQ(group.Plain, "AB\r");
            }
        }
        EXPECT_TRUE(std::is_sorted(groups.begin(), groups.end(),
            [](const TKeyGroup& a, const TKeyGroup& b) { return a.StartValue < b.StartValue; }));
    }
}

} // namespace
