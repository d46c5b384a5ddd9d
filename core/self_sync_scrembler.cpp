/*
 * Scrambles and descrambles with the cipher bit, not the feedback, shifted into the register, and
 * picks this or the additive kind on each call. Both kinds work on the same engine objects, so the
 * register and a half-built byte carry over from call to call. The two ends agree as soon as their
 * registers hold the same recent cipher bits, whatever their start values were.
 */
#include "core/self_sync_scrembler.h"

namespace {

std::uint8_t SelfSyncScrambleByte(TScremblerEngine& engine, std::uint8_t value, TScremblerOwner& owner)
{
    engine.Data = value;
    std::uint8_t cipher = 0;
    try {
        owner.ByteStarted(value);
        for (engine.BitPlace = 0; engine.BitPlace < 8; ++engine.BitPlace) {
            engine.FeedbackBit = FeedbackOf(engine.Reg);
            engine.OutBit = static_cast<std::uint8_t>((engine.Data & 1u) ^ engine.FeedbackBit);
            owner.StepComputed();
            cipher = static_cast<std::uint8_t>((cipher >> 1) + (engine.OutBit << 7));
            owner.BitReady(engine.OutBit);
            engine.Data = static_cast<std::uint8_t>(engine.Data >> 1);
            // OutBit goes in, so the data shapes later feedback: from Reg 0x40 a data bit 1 gives
            // feedback 1 and OutBit 0, and Reg becomes 0x80, where the additive kind would get
            // 0x81.
            engine.Reg = NextRegister(engine.Reg, engine.OutBit);
            owner.RegisterShifted();
        }
        engine.BitPlace = -1;
        owner.ByteDone(cipher);
    } catch (...) {
        // As with the additive kind: a failing owner ends this byte only.
        engine.BitPlace = -1;
    }
    return cipher;
}

void SelfSyncDescrambleBit(TDescremblerEngine& engine, int bit, TDescremblerOwner& owner)
{
    const auto received = static_cast<std::uint8_t>(bit & 1);
    engine.FeedbackBit = FeedbackOf(engine.Reg);
    engine.OutBit = static_cast<std::uint8_t>(received ^ engine.FeedbackBit);
    owner.StepComputed();
    engine.OutByte = static_cast<std::uint8_t>((engine.OutByte >> 1) + (engine.OutBit << 7));
    // The bit as received goes in, not the plain bit, to match what the sender shifted in.
    engine.Reg = NextRegister(engine.Reg, received);
    owner.RegisterShifted();
    if (++engine.BitCount == 8) {
        engine.BitCount = 0;
        try {
            owner.ByteCompleted(engine.OutByte);
        } catch (...) {
            // A failing consumer of the byte must not break the assembly.
        }
    }
}

} // namespace

std::uint8_t ScrambleByte(
    TScremblerKind kind, TScremblerEngine& engine, std::uint8_t value, TScremblerOwner& owner)
{
    if (kind == TScremblerKind::SelfSynchronising)
        return SelfSyncScrambleByte(engine, value, owner);
    return engine.ScrambleByte(value, owner);
}

void DescrambleBit(TScremblerKind kind, TDescremblerEngine& engine, int bit, TDescremblerOwner& owner)
{
    if (kind == TScremblerKind::SelfSynchronising)
        SelfSyncDescrambleBit(engine, bit, owner);
    else
        engine.DescrambleBit(bit, owner);
}
