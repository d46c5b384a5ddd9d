/*
 * Checks the scrambler and descrambler engines bit by bit against known answers, and checks what
 * they tell their owners. An engine steps its register once per bit and calls the owner at fixed
 * points of the step; the recording owners here store those calls and can throw to play a failing
 * window. The helpers Scramble and Descramble run whole byte lists through one engine, so the
 * register carries over between bytes. Both sides must begin with the same start value and stay in
 * step, and several tests break one of these conditions on purpose.
 */
#include "core/scrembler_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records the owner points and the bits sent; can throw at a chosen point.
class TRecordingScrembler final : public TScremblerOwner {
public:
    explicit TRecordingScrembler(const TScremblerEngine& engine)
        : m_engine(engine)
    {
    }

    void ByteStarted(std::uint8_t value) override
    {
        // Noted before Note can throw, so a byte that fails later still leaves its starting place
        // here.
        PlacesAround.push_back(m_engine.BitPlace);
        Note("started " + std::to_string(value));
    }
    void StepComputed() override { Note("step"); }
    void BitReady(std::uint8_t bit) override
    {
        Bits.push_back(bit);
        Places.push_back(m_engine.BitPlace);
        Note("bit");
    }
    void RegisterShifted() override { Note("shifted " + std::to_string(m_engine.Reg)); }
    void ByteDone(std::uint8_t cipher) override
    {
        PlacesAround.push_back(m_engine.BitPlace);
        Note("done " + std::to_string(cipher));
    }

    std::vector<std::string> Points;
    std::vector<int> Bits;
    // The engine's BitPlace at each BitReady, and at each ByteStarted and ByteDone.
    std::vector<int> Places;
    std::vector<int> PlacesAround;
    // Counted from 1 over all points recorded so far; the default is too large to be reached.
    std::size_t ThrowAt = SIZE_MAX;

private:
    // The point is stored before the comparison, so the one that throws is also on the list.
    void Note(const std::string& point)
    {
        Points.push_back(point);
        if (Points.size() == ThrowAt)
            throw std::runtime_error("owner failed");
    }
    // A reference to the engine under test, which must outlive the recorder; it lets the callbacks
    // read Reg and BitPlace as they stand at that moment.
    const TScremblerEngine& m_engine;
};

class TRecordingDescrembler final : public TDescremblerOwner {
public:
    void StepComputed() override { ++Steps; }
    void RegisterShifted() override { ++Shifts; }
    void ByteCompleted(std::uint8_t byte) override
    {
        // Stored before the throw, so a test can see that the byte was delivered although its
        // consumer failed.
        Bytes.push_back(byte);
        if (ThrowOnByte)
            throw std::runtime_error("log failed");
    }

    int Steps = 0;
    int Shifts = 0;
    std::vector<int> Bytes;
    bool ThrowOnByte = false;
};

// Returns the cipher bytes and, if bits is not null, also the bits in the order they were sent.
std::vector<int> Scramble(int start, const std::vector<int>& bytes, std::vector<int>* bits = nullptr)
{
    TScremblerEngine engine;
    engine.SetStartReg(start);
    TRecordingScrembler owner(engine);
    std::vector<int> cipher;
    for (int b : bytes)
        cipher.push_back(engine.ScrambleByte(static_cast<std::uint8_t>(b), owner));
    if (bits)
        *bits = owner.Bits;
    return cipher;
}

// Returns completed bytes only; up to seven bits left over at the end do not appear.
std::vector<int> Descramble(int start, const std::vector<int>& bits)
{
    TDescremblerEngine engine;
    engine.SetStartReg(start);
    TRecordingDescrembler owner;
    for (int bit : bits)
        engine.DescrambleBit(bit, owner);
    return owner.Bytes;
}

struct TKnownAnswer {
    int Start;
    std::vector<int> Plain;
    std::vector<int> Cipher;
};

class KnownAnswer : public ::testing::TestWithParam<TKnownAnswer> { };

// The descrambler is fed the bits recorded on the way out, not the cipher bytes, so this also
// covers the bit order between the two engines.
TEST_P(KnownAnswer, ScramblesAndDescramblesBack)
{
    const TKnownAnswer& c = GetParam();
    std::vector<int> bits;
    EXPECT_EQ(Scramble(c.Start, c.Plain, &bits), c.Cipher);
    EXPECT_EQ(Descramble(c.Start, bits), c.Plain);
}

INSTANTIATE_TEST_SUITE_P(Table, KnownAnswer,
    ::testing::Values(TKnownAnswer { 1, { 65, 66 }, { 0x21, 0x6A } },
        TKnownAnswer { 255, { 65, 66 }, { 0x01, 0x72 } },
        // The feedback is 0 at every step: the cipher is the plain text.
        TKnownAnswer { 0, { 65, 66, 13, 0, 255 }, { 65, 66, 13, 0, 255 } },
        TKnownAnswer { 128, { 65, 66, 13, 0, 255 }, { 65, 66, 13, 0, 255 } }));

TEST(ScremblerEngine, WorkedExampleOnTheWire)
{
    TScremblerEngine engine;
    engine.SetStartReg(1);
    TRecordingScrembler owner(engine);
    engine.ScrambleByte(65, owner);
    // From 1 the single set cell moves up to cell 5, where the feedback becomes 1; eight steps
    // give 2, 4, 8, 16, 32, 65, 131 and 6.
    EXPECT_EQ(engine.Reg, 6);
    engine.ScrambleByte(66, owner);
    EXPECT_EQ(engine.Reg, 20);
    // Lowest bit first: the first eight digits are 0x21 and the last eight 0x6A.
    EXPECT_EQ(owner.Bits, (std::vector<int> { 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 1, 1, 0 }));
}

TEST(ScremblerEngine, OwnerPointsComeInOrder)
{
    TScremblerEngine engine;
    engine.SetStartReg(1);
    TRecordingScrembler owner(engine);
    engine.ScrambleByte(65, owner);

    std::vector<std::string> expected { "started 65" };
    int reg = 1;
    for (int step = 0; step < 8; ++step) {
        // The feedback comes from the register before the shift, and the expected value is
        // computed apart from the engine. The first step takes 1 to 2.
        reg = NextRegister(static_cast<std::uint8_t>(reg), FeedbackOf(static_cast<std::uint8_t>(reg)));
        expected.insert(expected.end(), { "step", "bit", "shifted " + std::to_string(reg) });
    }
    expected.push_back("done 33");
    EXPECT_EQ(owner.Points, expected);
}

TEST(ScremblerEngine, FailingOwnerAbandonsTheRestOfTheByte)
{
    TScremblerEngine engine;
    engine.SetStartReg(1);
    TRecordingScrembler owner(engine);
    // Points: started, then step/bit/shifted per bit; fail at the fourth bit's step.
    owner.ThrowAt = 1 + 3 * 3 + 1;
    // The exception does not leave ScrambleByte; it returns the part of the cipher byte built so
    // far. ThrowAt is 11 here: one start, nine points for three whole bits, then the fourth step.
    const std::uint8_t partial = engine.ScrambleByte(65, owner);

    EXPECT_EQ(owner.Bits, (std::vector<int> { 1, 0, 0 }));
    EXPECT_EQ(partial, 0x20); // bits 1, 0, 0 shifted in from bit 7 three times
    // Three plain bits were used up, so Data holds the remaining ones: 65 shifted right by three
    // is 8.
    EXPECT_EQ(engine.Data, 65 >> 3);

    // The next byte runs whole from where the failed one stopped.
    owner.ThrowAt = SIZE_MAX;
    owner.Bits.clear();
    engine.ScrambleByte(0, owner);
    EXPECT_EQ(owner.Bits.size(), 8u);
}

// Whoever sees a bit leave can tell where its byte begins, also after a
// byte was abandoned.
TEST(ScremblerEngine, EachBitIsReadyWithItsPlaceInItsByte)
{
    TScremblerEngine engine;
    TRecordingScrembler owner(engine);
    engine.ScrambleByte(65, owner);
    // ThrowAt counts from the beginning of the list, which already holds 26 points of the first
    // byte.
    owner.ThrowAt = owner.Points.size() + 1 + 3 * 3 + 1; // the fourth bit's step
    engine.ScrambleByte(66, owner);
    EXPECT_EQ(engine.BitPlace, -1);
    owner.ThrowAt = SIZE_MAX;
    engine.ScrambleByte(67, owner);

    EXPECT_EQ(owner.Places, (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 0, 1, 2, 3, 4, 5, 6, 7 }));
    // Five entries, not six: the abandoned byte reports its start but no ByteDone. -1 marks the
    // engine as being outside a byte.
    EXPECT_EQ(owner.PlacesAround, (std::vector<int> { -1, -1, -1, -1, -1 }));
    EXPECT_EQ(engine.BitPlace, -1);
}

TEST(ScremblerEngine, FeedbackRepeatsEvery127Steps)
{
    // 0 and 128 are left out because their feedback stays 0. Cell 7 does not feed back, so any
    // other value has something in the seven cells that count.
    for (int start : { 1, 2, 77, 127, 200, 255 }) {
        std::uint8_t reg = static_cast<std::uint8_t>(start);
        std::vector<int> feedback;
        for (int step = 0; step < 2 * 127; ++step) {
            feedback.push_back(FeedbackOf(reg));
            reg = NextRegister(reg, FeedbackOf(reg));
        }
        for (int step = 0; step < 127; ++step)
            ASSERT_EQ(feedback[step], feedback[step + 127]) << "start " << start << " step " << step;
        // 127 is the least period: no shorter one divides it but 1, and the
        // sequence is not constant.
        EXPECT_NE(std::count(feedback.begin(), feedback.begin() + 127, 1), 0) << start;
    }
}

TEST(DescremblerEngine, OnlyTheLowestBitCounts)
{
    std::vector<int> bits;
    Scramble(1, { 65 }, &bits);
    std::vector<int> widened;
    for (int bit : bits)
        widened.push_back(bit + 2); // 0 → 2, 1 → 3
    EXPECT_EQ(Descramble(1, widened), std::vector<int> { 65 });
}

TEST(DescremblerEngine, WrongStartValueGivesWrongBytes)
{
    std::vector<int> bits;
    Scramble(1, { 65, 66, 67 }, &bits);
    // From 2 the feedback bits of the first byte are 0x30 instead of 0x60, so 0x21 comes out as
    // 0x11 instead of 65.
    EXPECT_NE(Descramble(2, bits), (std::vector<int> { 65, 66, 67 }));
}

TEST(DescremblerEngine, LostOrDuplicatedBitPutsTheReceiverOutOfStep)
{
    const std::vector<int> plain { 65, 66, 67, 68, 69, 70 };
    std::vector<int> bits;
    Scramble(1, plain, &bits);

    std::vector<int> lost = bits;
    lost.erase(lost.begin() + 3);
    std::vector<int> duplicated = bits;
    duplicated.insert(duplicated.begin() + 3, bits[3]);

    for (const auto& damaged : { lost, duplicated }) {
        // 47 bits give five whole bytes and 49 bits give six, so the last byte is compared with
        // the plain byte at its own index.
        const std::vector<int> received = Descramble(1, damaged);
        // back() needs at least one byte, so the test stops here if none arrived.
        ASSERT_FALSE(received.empty());
        // Every byte after the damage is wrong, not just the one it hit.
        EXPECT_NE(received.back(), plain[received.size() - 1]);
    }
}

TEST(DescremblerEngine, ResetAssemblyRealignsByteBoundaries)
{
    std::vector<int> bits;
    Scramble(1, { 65, 66 }, &bits);

    TDescremblerEngine engine;
    engine.SetStartReg(1);
    TRecordingDescrembler owner;
    engine.DescrambleBit(1, owner); // a stray bit before the stream
    // Both calls are needed: the stray bit has been counted towards a byte and has also moved the
    // register, and SetStartReg leaves the count alone.
    engine.ResetAssembly();
    engine.SetStartReg(1);
    for (int bit : bits)
        engine.DescrambleBit(bit, owner);
    EXPECT_EQ(owner.Bytes, (std::vector<int> { 65, 66 }));
}

TEST(DescremblerEngine, FailingByteConsumerDoesNotBreakAssembly)
{
    std::vector<int> bits;
    Scramble(1, { 65, 66 }, &bits);

    TDescremblerEngine engine;
    engine.SetStartReg(1);
    TRecordingDescrembler owner;
    owner.ThrowOnByte = true;
    for (int bit : bits)
        engine.DescrambleBit(bit, owner);
    EXPECT_EQ(owner.Bytes, (std::vector<int> { 65, 66 }));
    // The count returns to 0 even though the consumer threw; otherwise the second byte would begin
    // at the wrong bit.
    EXPECT_EQ(engine.BitCount, 0);
    EXPECT_EQ(owner.Steps, 16);
    EXPECT_EQ(owner.Shifts, 16);
}

TEST(DescremblerEngine, StartValueChangedMidByteKeepsCounting)
{
    TDescremblerEngine engine;
    TRecordingDescrembler owner;
    for (int i = 0; i < 3; ++i)
        engine.DescrambleBit(1, owner);
    engine.SetStartReg(42);
    // A new start value replaces the register but not the count, so three bits before and five
    // after still make one byte.
    EXPECT_EQ(engine.BitCount, 3);
    EXPECT_EQ(engine.Reg, 42);
    for (int i = 0; i < 5; ++i)
        engine.DescrambleBit(0, owner);
    EXPECT_EQ(owner.Bytes.size(), 1u);
}

} // namespace
