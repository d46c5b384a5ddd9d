#pragma once

#include "core/scrembler_engine.h"

#include <cstdint>

// The second kind of scrambler, for the channel lab: self-synchronising
// (multiplicative). The same taps, on a register fed with the cipher bits
// instead of the feedback: cell 0 holds the cipher bit just sent or
// received, so cells 5 and 6 hold the cipher bits six and seven places
// back. Sending: cipher = data xor c[-6] xor c[-7]; receiving: data =
// cipher xor the same taps of the bits received. After any fault the
// receiver's register holds the right bits again seven bits later. The
// engines' fields and owner points keep their meaning: FeedbackBit is
// the taps' sum, OutBit the cipher bit (sending) or the plain bit.

enum class TScremblerKind { Additive, SelfSynchronising };

std::uint8_t ScrambleByte(
    TScremblerKind kind, TScremblerEngine& engine, std::uint8_t value, TScremblerOwner& owner);
void DescrambleBit(TScremblerKind kind, TDescremblerEngine& engine, int bit, TDescremblerOwner& owner);
