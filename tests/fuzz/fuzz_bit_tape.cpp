// The channel lab's tape of bits, as sent and received bits with their
// faults reach it.
#include "lab/bit_tape.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

// Each byte: bits 0-1 the fault, bit 2 the bit, bits 3-4 the action (push,
// gap, realign to bits 5-7). The tape keeps at most its length, its columns
// rise from cell to cell, places stay in a byte and the text holds only
// digits, dashes, blanks and the ellipsis.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TBitTape tape;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t byte = data[i];
        switch ((byte >> 3) & 3) {
        case 0:
        case 1: {
            tape.Push((byte >> 2) & 1, static_cast<TChannelFault>(byte & 3));
            break;
        }
        case 2:
            tape.PushGap();
            break;
        default:
            tape.Realign(byte >> 5);
            break;
        }
        Check(tape.Size() <= TBitTape::kLength);
    }
    Check(tape.EndColumn() >= tape.Size());
    for (std::size_t i = 0; i < tape.Size(); ++i) {
        const TTapeCell& cell = tape[i];
        Check(cell.Bit == 0 || cell.Bit == 1);
        Check(cell.Place >= 0 && cell.Place < 8);
        Check(cell.Column < tape.EndColumn());
        if (i > 0)
            Check(cell.Column > tape[i - 1].Column);
        (void)tape.NewByteAt(i);
    }
    for (std::size_t count : { std::size_t { 0 }, std::size_t { 8 }, tape.Size(), tape.Size() + 5 }) {
        const std::string text = TapeText(tape, count);
        for (const char c : text)
            Check(c == '0' || c == '1' || c == '-' || c == ' ' || static_cast<unsigned char>(c) >= 0x80);
    }
    return 0;
}
