/*
 * Compares two kinds of scrambler by the damage that a channel fault does to the received text.
 * Send turns text into bits, a test alters some of them, Receive decodes the result, and Wrong
 * lists the places that differ from PlainBits. In the self-synchronising kind the register is
 * filled with the bits on the line, so an error leaves it again after seven steps. In the additive
 * kind the register runs by itself: a flipped bit stays alone, but both sides need the same start
 * value.
 */
#include "core/self_sync_scrembler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TBits = std::vector<int>;

class TBitsOut final : public TScremblerOwner {
public:
    void ByteStarted(std::uint8_t) override { }
    void StepComputed() override { }
    void BitReady(std::uint8_t bit) override { Bits.push_back(bit); }
    void RegisterShifted() override { }
    void ByteDone(std::uint8_t) override { }
    TBits Bits;
};

class TBytesIn final : public TDescremblerOwner {
public:
    explicit TBytesIn(const TDescremblerEngine& engine)
        : m_engine(engine)
    {
    }
    void StepComputed() override { }
    // The decoded bit is taken here, once per received bit, so the last bits are seen even when
    // they do not fill a byte.
    void RegisterShifted() override { Bits.push_back(m_engine.OutBit); }
    void ByteCompleted(std::uint8_t byte) override { Bytes.push_back(static_cast<char>(byte)); }
    TBits Bits;
    std::string Bytes;

private:
    const TDescremblerEngine& m_engine;
};

TBits Send(TScremblerKind kind, int start, const std::string& text)
{
    TScremblerEngine engine;
    engine.SetStartReg(start);
    TBitsOut owner;
    for (const char c : text)
        ScrambleByte(kind, engine, static_cast<std::uint8_t>(c), owner);
    return owner.Bits;
}

TBytesIn Receive(TScremblerKind kind, int start, const TBits& bits)
{
    TDescremblerEngine engine;
    engine.SetStartReg(start);
    TBytesIn owner(engine);
    for (const int bit : bits)
        DescrambleBit(kind, engine, bit, owner);
    return owner;
}

// Lowest bit first, the order in which the engine sends: A gives 1, 0, 0, 0, 0, 0, 1, 0.
TBits PlainBits(const std::string& text)
{
    TBits bits;
    for (const char c : text)
        for (int i = 0; i < 8; ++i)
            bits.push_back((static_cast<unsigned char>(c) >> i) & 1);
    return bits;
}

// The places where received differs from expected.
std::vector<std::size_t> Wrong(const TBits& received, const TBits& expected)
{
    std::vector<std::size_t> places;
    // Compares the common length only, because a lost or repeated bit makes the two lists unequal
    // in length.
    for (std::size_t i = 0; i < received.size() && i < expected.size(); ++i)
        if (received[i] != expected[i])
            places.push_back(i);
    return places;
}

// Long enough that a fault at bit 201, the furthest one tried, still has text behind it.
const std::string kText = "Самосинхронизирующийся скремблер: AB CD 0123456789";

TEST(SelfSyncScrembler, TheReceiverRecoversTheTextFromAnyCommonStartValue)
{
    for (const int start : { 0, 1, 77, 128, 255 })
        EXPECT_EQ(Receive(TScremblerKind::SelfSynchronising, start,
                      Send(TScremblerKind::SelfSynchronising, start, kText))
                      .Bytes,
            kText)
            << start;
}

TEST(SelfSyncScrembler, DifferentStartValuesSpoilOnlyTheFirstSevenBits)
{
    const TBits plain = PlainBits(kText);
    // The sender starts at 1. The feedback reads the bits received six and seven places earlier,
    // so from place 7 on nothing of the receiver's own start value is left in it.
    for (const int receiverStart : { 0, 2, 127, 255 }) {
        const TBits bits = Send(TScremblerKind::SelfSynchronising, 1, kText);
        for (const std::size_t place :
            Wrong(Receive(TScremblerKind::SelfSynchronising, receiverStart, bits).Bits, plain))
            EXPECT_LT(place, 7u) << "receiver started at " << receiverStart;
    }
}

TEST(SelfSyncScrembler, AFlippedBitSpoilsItselfAndTheBitsSixAndSevenPlacesLater)
{
    const TBits plain = PlainBits(kText);
    for (const std::size_t flipped : { std::size_t(0), std::size_t(5), std::size_t(8), std::size_t(100) }) {
        TBits bits = Send(TScremblerKind::SelfSynchronising, 1, kText);
        bits[flipped] ^= 1;
        // The flipped bit is wrong itself, and again when it passes cells 5 and 6, which feed
        // back: a flip at 8 spoils 8, 14 and 15.
        EXPECT_EQ(Wrong(Receive(TScremblerKind::SelfSynchronising, 1, bits).Bits, plain),
            (std::vector<std::size_t> { flipped, flipped + 6, flipped + 7 }))
            << "bit " << flipped;
    }
    // The additive kind spoils the flipped bit alone.
    TBits additive = Send(TScremblerKind::Additive, 1, kText);
    // Received bits do not enter the additive register, so the error has no way to return.
    additive[8] ^= 1;
    EXPECT_EQ(
        Wrong(Receive(TScremblerKind::Additive, 1, additive).Bits, plain), std::vector<std::size_t> { 8 });
}

TEST(SelfSyncScrembler, AfterALostOrRepeatedBitTheStreamIsRightAgainWithinSevenBits)
{
    const TBits plain = PlainBits(kText);
    const struct {
        const char* What;
        int Shift; // bits received minus bits sent from the fault on
    } faults[] = { { "lost", -1 }, { "repeated", +1 } };
    for (const auto& fault : faults)
        for (const std::size_t at : { std::size_t(3), std::size_t(40), std::size_t(201) }) {
            TBits bits = Send(TScremblerKind::SelfSynchronising, 1, kText);
            if (fault.Shift < 0)
                bits.erase(bits.begin() + std::ptrdiff_t(at));
            else
                bits.insert(bits.begin() + std::ptrdiff_t(at), bits[at]);
            // After the fault the received bits stand Shift places from the sent ones.
            TBits expected(plain.begin(), plain.begin() + std::ptrdiff_t(at));
            // For a fault at 40, a lost bit continues the plain text at 41, and a repeated one
            // continues it at 39, so that later places line up again.
            expected.insert(expected.end(),
                plain.begin() + std::ptrdiff_t(at) - (fault.Shift > 0 ? 1 : 0) + (fault.Shift < 0 ? 1 : 0),
                plain.end());
            // With a repeated bit at 40, place 40 holds sent bit 40 where 39 is expected. The
            // feedback last reads it at place 47, which is why the limit is seven places after the
            // fault.
            for (const std::size_t place :
                Wrong(Receive(TScremblerKind::SelfSynchronising, 1, bits).Bits, expected))
                EXPECT_LE(place, at + 7) << fault.What << " at " << at;
        }
}

TEST(SelfSyncScrembler, TheAdditiveKindIsTheEngineItself)
{
    for (const int start : { 0, 1, 255 }) {
        TScremblerEngine engine;
        engine.SetStartReg(start);
        TBitsOut owner;
        std::string cipher;
        for (const char c : std::string("AB"))
            cipher += static_cast<char>(engine.ScrambleByte(static_cast<std::uint8_t>(c), owner));
        // The bits sent through the kind switch must equal those of the bare engine, so choosing
        // the additive kind changes nothing for existing lines.
        EXPECT_EQ(Send(TScremblerKind::Additive, start, "AB"), owner.Bits) << start;
    }
    EXPECT_EQ(Receive(TScremblerKind::Additive, 1, Send(TScremblerKind::Additive, 1, kText)).Bytes, kText);
}

} // namespace
