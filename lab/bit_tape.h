#pragma once

#include "core/channel_faults.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// One cell of a bit tape: the bit as it left or arrived, what the channel
// did to it, and its place in its byte (0 for the first bit of a byte).
// Column counts the datagrams of its end since the tape began, so that a
// bit sent and the same bit received share one; a repeated bit covers two.
struct TTapeCell {
    int Bit = 0;
    TChannelFault Fault = TChannelFault::None;
    int Place = 0;
    bool NewByte = false;
    std::uint64_t Column = 0;
};

// The last kLength bits of one end of the line, oldest first. Bits count
// off their places in the byte one after the other; Realign says where the
// next one stands when the byte boundary is known from elsewhere.
class TBitTape final {
public:
    static constexpr std::size_t kLength = 256;

    void Push(int bit, TChannelFault fault = TChannelFault::None);
    // An empty cell where a bit never arrived: it takes a column and no
    // place in a byte.
    void PushGap();
    void Realign(int place) { m_nextPlace = place & 7; }

    std::size_t Size() const { return m_size; }
    const TTapeCell& operator[](std::size_t index) const { return m_cells[(m_first + index) % kLength]; }
    // The column after the newest cell.
    std::uint64_t EndColumn() const { return m_nextColumn; }

    // True when the bit at index begins a byte after the bit before it
    // (a place that does not follow on, after a realignment, counts too).
    bool NewByteAt(std::size_t index) const;

private:
    void Append(const TTapeCell& cell);

    std::array<TTapeCell, kLength> m_cells {};
    std::size_t m_first = 0;
    std::size_t m_size = 0;
    int m_nextPlace = 0;
    int m_lastPlace = -1; // of the newest bit, gaps aside; -1 before the first
    std::uint64_t m_nextColumn = 0;
};

// The last count bits of tape as a screen reader reads them, oldest first:
// a digit per bit, twice for a repeated one, "-" for a lost one, a blank
// between bytes, "…" before them when the tape holds more.
std::string TapeText(const TBitTape& tape, std::size_t count);
