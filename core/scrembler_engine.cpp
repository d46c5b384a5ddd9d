/*
 * Runs the additive scrambler bit by bit in both directions, handing control to an owner between
 * steps. The register alone gives the feedback bit that is xored with each data bit, so the two
 * ends stay in step while they handle equally many bits from one start value. The register carries
 * over from byte to byte.
 */
#include "core/scrembler_engine.h"

std::uint8_t TScremblerEngine::ScrambleByte(std::uint8_t value, TScremblerOwner& owner)
{
    Data = value;
    std::uint8_t cipher = 0;
    try {
        owner.ByteStarted(value);
        for (BitPlace = 0; BitPlace < 8; ++BitPlace) {
            FeedbackBit = FeedbackOf(Reg);
            OutBit = static_cast<std::uint8_t>((Data & 1u) ^ FeedbackBit);
            owner.StepComputed();
            // Each bit enters at the top and moves down, so the first one ends in bit 0 after
            // eight steps.
            cipher = static_cast<std::uint8_t>((cipher >> 1) + (OutBit << 7));
            owner.BitReady(OutBit);
            Data = static_cast<std::uint8_t>(Data >> 1);
            Reg = NextRegister(Reg, FeedbackBit);
            owner.RegisterShifted();
        }
        BitPlace = -1;
        owner.ByteDone(cipher);
    } catch (...) {
        // A failing owner ends this byte only; the caller goes on with the next.
        BitPlace = -1;
    }
    return cipher;
}

void TDescremblerEngine::DescrambleBit(int bit, TDescremblerOwner& owner)
{
    FeedbackBit = FeedbackOf(Reg);
    OutBit = static_cast<std::uint8_t>((bit & 1) ^ FeedbackBit);
    owner.StepComputed();
    OutByte = static_cast<std::uint8_t>((OutByte >> 1) + (OutBit << 7));
    Reg = NextRegister(Reg, FeedbackBit);
    owner.RegisterShifted();
    if (++BitCount == 8) {
        BitCount = 0;
        try {
            owner.ByteCompleted(OutByte);
        } catch (...) {
            // A failing consumer of the byte must not break the assembly.
        }
    }
}
