#include "core/answer_hash.h"
#include "core/practicum_task.h"
#include "core/scrembler_engine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// One row of a verdict table; answer2 is used by the register step alone, which asks for two
// values, and stays empty elsewhere.
struct TCase {
    const char* answer;
    const char* answer2;
    TVerdict verdict;
};

// The real engine, with an owner that only collects the bits it sends.
class TBitCollector final : public TScremblerOwner {
public:
    std::vector<std::uint8_t> Bits;
    void ByteStarted(std::uint8_t) override { }
    void StepComputed() override { }
    void BitReady(std::uint8_t bit) override { Bits.push_back(bit); }
    void RegisterShifted() override { }
    void ByteDone(std::uint8_t) override { }
};

// The bits a scrambler window sends for line typed with start value start:
// every character, then the closing 13.
std::vector<std::uint8_t> SentBits(const std::string& line, int start)
{
    TScremblerEngine engine;
    TBitCollector owner;
    // Set once for the whole line: the register runs on from character to character, so setting it
    // inside the loop would give different bits from the second character on.
    engine.SetStartReg(start);
    for (const char c : line + "\r")
        engine.ScrambleByte(static_cast<std::uint8_t>(c), owner);
    return owner.Bits;
}

// Shared by the tests that hash an answer; a hash matches only if it was made and checked with the
// same salt.
const std::string kSalt = "0123456789abcdef";

} // namespace

TEST(PracticumTask, RegisterStepChecksTheOutputBitAndTheNextValue)
{
    // Cells 6 and 5 set: feedback 0, so the output is the input and a 0
    // enters cell 0.
    const TRegisterStep task { 0x60, 1, 1, 0xC0 };
    // The next value is typed as eight binary digits, cell 7 first: 0x60 shifted left with a 0
    // entering is 0xC0, or 11000000. Blanks are ignored, but seven digits, nine digits or a digit
    // other than 0 and 1 make the answer unreadable. 01100000 is the register before the step,
    // hence readable and wrong.
    const std::vector<TCase> cases = {
        { "1", "11000000", TVerdict::Right },
        { " 1 ", "1100 0000", TVerdict::Right },
        { "0", "11000000", TVerdict::Wrong },
        { "1", "11000001", TVerdict::Wrong },
        { "1", "01100000", TVerdict::Wrong },
        { "2", "11000000", TVerdict::Unreadable },
        { "1", "1100000", TVerdict::Unreadable },
        { "1", "110000002", TVerdict::Unreadable },
        { "", "", TVerdict::Unreadable },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(CheckRegisterStep(task, c.answer, c.answer2), c.verdict) << c.answer << " / " << c.answer2;
}

TEST(PracticumTask, DrawnRegisterStepsAgreeWithTheScrambler)
{
    // The last seed is above the largest signed 32-bit value, so a draw that passed through a
    // signed int would show up here.
    for (std::uint32_t seed : { 0u, 1u, 17u, 4000000000u }) {
        const TRegisterStep step = RegisterStepOf(seed);
        TScremblerEngine engine;
        TBitCollector owner;
        engine.SetStartReg(step.Reg);
        // The first step of a byte whose bit 0 is the input.
        engine.ScrambleByte(step.Input, owner);
        // Bits leave lowest first, so the first one collected belongs to the step that the task
        // describes; the other seven are ignored.
        EXPECT_EQ(owner.Bits.front(), step.Output) << seed;
        std::string next;
        // Written from bit 7 down, the digit order that the checker reads.
        for (int k = 7; k >= 0; --k)
            next += static_cast<char>('0' + ((step.Next >> k) & 1));
        EXPECT_EQ(CheckRegisterStep(step, std::to_string(step.Output), next), TVerdict::Right) << seed;
    }
}

TEST(PracticumTask, HandByteChecksTheCipherByteOrTheCharacter)
{
    // Start value 1 makes the cipher byte 21 of "A".
    const THandByte task { 1, 'A', ScrambledByte(1, 'A'), 0 };
    ASSERT_EQ(task.Cipher, 0x21);
    // The answer is read as hexadecimal with an optional $, 0x or # in front. 12 has the nibbles
    // exchanged and 41 is the plain byte, both readable but wrong. 121 does not fit a byte, and
    // the trailing h is not accepted.
    const std::vector<TCase> forward = {
        { "21", "", TVerdict::Right },
        { "$21", "", TVerdict::Right },
        { "0x21", "", TVerdict::Right },
        { "#21", "", TVerdict::Right },
        { " 21 ", "", TVerdict::Right },
        { "12", "", TVerdict::Wrong },
        { "41", "", TVerdict::Wrong },
        { "121", "", TVerdict::Unreadable },
        { "21h", "", TVerdict::Unreadable },
        { "", "", TVerdict::Unreadable },
    };
    for (const TCase& c : forward)
        EXPECT_EQ(CheckHandByte(task, false, c.answer), c.verdict) << c.answer;
    // With the flag set the answer is the plain character itself. Case counts here, unlike in the
    // chat task, and two characters are unreadable rather than wrong.
    const std::vector<TCase> reverse = {
        { "A", "", TVerdict::Right },
        { " A", "", TVerdict::Right },
        { "a", "", TVerdict::Wrong },
        { "B", "", TVerdict::Wrong },
        { "AB", "", TVerdict::Unreadable },
        { "", "", TVerdict::Unreadable },
    };
    for (const TCase& c : reverse)
        EXPECT_EQ(CheckHandByte(task, true, c.answer), c.verdict) << c.answer;
}

TEST(PracticumTask, ScrambledBytesAreTheEnginesOwn)
{
    // Start value 1 gives the feedback bits 0x60 over one byte, and 0x41 xor 0x60 is 0x21.
    EXPECT_EQ(ScrambledByte(1, 65), 0x21);
    EXPECT_EQ(ScrambledByte(6, 66), 0x6A); // the register after A from 1
    // From 255 the feedback is 1 at the seventh step alone, so 65 xor 64 leaves 1.
    EXPECT_EQ(ScrambledByte(255, 65), 1);
    // Start values 0 and 128 leave cells 6 and 5 empty at all eight steps, so the byte passes
    // unchanged.
    EXPECT_EQ(ScrambledByte(0, 200), 200);
    EXPECT_EQ(ScrambledByte(128, 17), 17);
}

TEST(PracticumTask, FindLossChecksThePlaceInTheByte)
{
    const TLossTask task { 'K', 3 };
    // Places run from 0 to 7. So 0 is a readable wrong answer, while 8 and -3 lie outside the byte
    // and are unreadable.
    const std::vector<TCase> cases = {
        { "3", "", TVerdict::Right },
        { " 3", "", TVerdict::Right },
        { "4", "", TVerdict::Wrong },
        { "0", "", TVerdict::Wrong },
        { "8", "", TVerdict::Unreadable },
        { "-3", "", TVerdict::Unreadable },
        { "три", "", TVerdict::Unreadable },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(CheckFindLoss(task, c.answer), c.verdict) << c.answer;
}

TEST(PracticumTask, OneSeedGivesTheSameTaskOnEveryCopyAndEachStudentHisOwn)
{
    // Kind, level and seed are equal in both specs, so EachStudent alone decides whether the name
    // enters the seed.
    TTaskSpec same { TTaskKind::ByteByHand, 2, 12345 };
    TTaskSpec own = same;
    own.EachStudent = true;
    // Two copies of the program draw from the seed alone.
    EXPECT_EQ(StudentSeed(same, "Иванов"), StudentSeed(same, "Петров"));
    const THandByte first = HandByteOf(StudentSeed(same, "Иванов"));
    const THandByte second = HandByteOf(StudentSeed(same, "Петров"));
    EXPECT_EQ(first.Start, second.Start);
    EXPECT_EQ(first.Plain, second.Plain);
    EXPECT_EQ(first.Cipher, second.Cipher);
    // Each student his own, the same wherever he logs in.
    EXPECT_NE(StudentSeed(own, "Иванов"), StudentSeed(own, "Петров"));
    EXPECT_EQ(StudentSeed(own, "Иванов"), StudentSeed(own, "Иванов"));
    // Draws are fixed by the seed on every standard library.
    EXPECT_EQ(RegisterStepOf(5489).Reg, RegisterStepOf(5489).Reg);
    EXPECT_EQ(LossOf(99).Position, LossOf(99).Position);
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        const THandByte byte = HandByteOf(seed);
        // Plain characters must be letters a student can type: A to Z, or 0xC0 and above, where
        // Windows-1251 has its Russian letters.
        const bool letter = (byte.Plain >= 'A' && byte.Plain <= 'Z') || byte.Plain >= 0xC0;
        EXPECT_TRUE(letter) << seed;
        EXPECT_LT(LossOf(seed).Position, 8);
    }
}

TEST(PracticumTask, FindStartDecryptsWhatWasReceived)
{
    const std::string sentence = "\xCF\xF0\xE8\xE2\xE5\xF2, \xEA\xEB\xE0\xF1\xF1"; // "Привет, класс"
    TTaskSpec task { TTaskKind::FindStart, 3 };
    task.Length = sentence.size();
    task.AnswerHash = AnswerHash(kSalt, sentence);
    const std::vector<std::uint8_t> sent = SentBits(sentence, 77);

    // Bits of an earlier line (another start value) before the sentence.
    std::vector<std::uint8_t> afterOthers = SentBits("hello", 5);
    afterOthers.push_back(1); // a stray bit: the sentence needs no byte boundary
    afterOthers.insert(afterOthers.end(), sent.begin(), sent.end());

    std::vector<std::uint8_t> oneLost;
    for (std::size_t i = 0; i < sent.size(); ++i)
        if (i != 20)
            oneLost.push_back(sent[i]);
    std::vector<std::uint8_t> oneInverted = sent;
    oneInverted[40] ^= 1;
    const std::vector<std::uint8_t> cutShort(sent.begin(), sent.begin() + 40);

    struct TStreamCase {
        const char* name;
        const std::vector<std::uint8_t>& bits;
        const char* start;
        TVerdict verdict;
    };
    const std::vector<TStreamCase> cases = {
        { "as sent", sent, "77", TVerdict::Right },
        { "in hexadecimal", sent, "$4D", TVerdict::Right },
        { "after other bits", afterOthers, "77", TVerdict::Right },
        { "wrong start value", sent, "78", TVerdict::Wrong },
        { "one bit lost", oneLost, "77", TVerdict::NotReceived },
        { "one bit inverted", oneInverted, "77", TVerdict::NotReceived },
        { "only part received", cutShort, "77", TVerdict::NotReceived },
        { "not a number", sent, "семь", TVerdict::Unreadable },
        { "beyond a byte", sent, "300", TVerdict::Unreadable },
    };
    for (const TStreamCase& c : cases)
        EXPECT_EQ(CheckFindStart(task, kSalt, c.bits, c.start), c.verdict) << c.name;
    // The hash is keyed: another lesson's salt does not open it.
    EXPECT_EQ(CheckFindStart(task, "fedcba9876543210", sent, "77"), TVerdict::NotReceived);
}

TEST(PracticumTask, ReadChatIgnoresLetterCaseAndBlanksAtTheEnds)
{
    const std::string line = "\xC2\xF1\xE5\xEC \xEF\xF0\xE8\xE2\xE5\xF2"; // "Всем привет"
    TTaskSpec task { TTaskKind::ReadChat, 2 };
    // The hash is taken over the normalized line, so a typed answer has to pass through the same
    // normalization before it is compared.
    task.AnswerHash = AnswerHash(kSalt, NormalizedChatAnswer(line));
    const std::vector<std::string> received = { "other", line };
    const std::vector<TCase> cases = {
        { "\xC2\xF1\xE5\xEC \xEF\xF0\xE8\xE2\xE5\xF2", "", TVerdict::Right },
        { "  \xE2\xF1\xE5\xEC \xCF\xD0\xC8\xC2\xC5\xD2 ", "", TVerdict::Right }, // "  всем ПРИВЕТ "
        { "\xC2\xF1\xE5\xEC  \xEF\xF0\xE8\xE2\xE5\xF2", "", TVerdict::NotReceived }, // two blanks inside
        { "other", "", TVerdict::Wrong }, // received, but not the task's line
        { "   ", "", TVerdict::Unreadable },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(CheckReadChat(task, kSalt, received, c.answer), c.verdict) << c.answer;
    // Even the right line fails when nothing was received: knowing the answer does not replace
    // receiving it.
    EXPECT_EQ(CheckReadChat(task, kSalt, {}, line), TVerdict::NotReceived);
}

TEST(PracticumTask, HintsCostAPointEachDownToNothing)
{
    EXPECT_EQ(PointsAfter({ TTaskKind::RegisterStep, 3 }, 0, 0), 3);
    EXPECT_EQ(PointsAfter({ TTaskKind::RegisterStep, 3 }, 2, 0), 1);
    EXPECT_EQ(PointsAfter({ TTaskKind::RegisterStep, 1 }, 2, 0), 0);
}

TEST(AnswerHash, IsKeyedByTheLessonsSalt)
{
    EXPECT_EQ(AnswerHash(kSalt, "x").size(), kAnswerHashBytes);
    EXPECT_EQ(AnswerHash(kSalt, "x"), AnswerHash(kSalt, "x"));
    EXPECT_NE(AnswerHash(kSalt, "x"), AnswerHash(kSalt, "y"));
    EXPECT_NE(AnswerHash(kSalt, "x"), AnswerHash("fedcba9876543210", "x"));
    // Two salts drawn in a row must differ, or two lessons could share their hashes.
    EXPECT_NE(NewLessonSalt(), NewLessonSalt());
    EXPECT_EQ(NewLessonSalt().size(), kLessonSaltBytes);
}
