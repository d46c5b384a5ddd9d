#pragma once

#include <cstdint>

// The additive stream scrambler: an 8-bit shift register whose feedback
// (bit 6 xor bit 5) is added to the data one bit at a time, least
// significant bit first. The register recurrence never looks at the data,
// so a receiver started from the same value recovers the data exactly.

// Feedback bit of register value r: bit 6 xor bit 5 (bit 7 takes no part).
constexpr std::uint8_t FeedbackOf(std::uint8_t r)
{
    return static_cast<std::uint8_t>(((r >> 6) ^ (r >> 5)) & 1u);
}

// One register step: shift left, feedback into cell 0.
constexpr std::uint8_t NextRegister(std::uint8_t r, std::uint8_t feedback)
{
    return static_cast<std::uint8_t>(((r << 1) + feedback) & 0xFFu);
}

// The points at which ScrambleByte hands control to its owner, in order:
// ByteStarted, then eight times StepComputed, BitReady, RegisterShifted,
// and finally ByteDone. The owner may read the engine's fields at each.
class TScremblerOwner {
public:
    virtual void ByteStarted(std::uint8_t value) = 0;
    virtual void StepComputed() = 0;
    virtual void BitReady(std::uint8_t bit) = 0;
    virtual void RegisterShifted() = 0;
    virtual void ByteDone(std::uint8_t cipher) = 0;

protected:
    ~TScremblerOwner() = default;
};

class TScremblerEngine final {
public:
    std::uint8_t Reg = 0;
    std::uint8_t Data = 0;
    std::uint8_t FeedbackBit = 0;
    std::uint8_t OutBit = 0;
    // The place in its byte (0 for the first) of the bit being scrambled,
    // from its StepComputed to its RegisterShifted; -1 outside a byte.
    int BitPlace = -1;

    void SetStartReg(int value) { Reg = static_cast<std::uint8_t>(value & 0xFF); }

    // Scrambles one byte in eight steps and returns the cipher byte as it
    // travels (first bit sent in bit 0). If an owner point throws, the rest
    // of the byte is abandoned and the partial cipher byte is returned.
    std::uint8_t ScrambleByte(std::uint8_t value, TScremblerOwner& owner);
};

// The points of DescrambleBit: StepComputed, RegisterShifted and, on every
// eighth bit, ByteCompleted.
class TDescremblerOwner {
public:
    virtual void StepComputed() = 0;
    virtual void RegisterShifted() = 0;
    virtual void ByteCompleted(std::uint8_t byte) = 0;

protected:
    ~TDescremblerOwner() = default;
};

class TDescremblerEngine final {
public:
    std::uint8_t Reg = 0;
    std::uint8_t OutByte = 0;
    int BitCount = 0;
    std::uint8_t FeedbackBit = 0;
    std::uint8_t OutBit = 0;

    void SetStartReg(int value) { Reg = static_cast<std::uint8_t>(value & 0xFF); }
    void ResetAssembly()
    {
        BitCount = 0;
        OutByte = 0;
    }

    // Takes one received bit; only its lowest bit counts. A throwing
    // ByteCompleted is ignored, so the next byte is assembled normally;
    // a throw from the other points reaches the caller.
    void DescrambleBit(int bit, TDescremblerOwner& owner);
};
