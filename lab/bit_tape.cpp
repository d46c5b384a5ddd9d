#include "lab/bit_tape.h"

#include <algorithm>

void TBitTape::Append(const TTapeCell& cell)
{
    // A repeated bit takes a column per copy; a lost one keeps its column.
    m_nextColumn = cell.Column + static_cast<std::uint64_t>(std::max(1, EffectOf(cell.Fault).Copies));
    if (m_size < kLength) {
        m_cells[(m_first + m_size) % kLength] = cell;
        ++m_size;
        return;
    }
    m_cells[m_first] = cell;
    m_first = (m_first + 1) % kLength;
}

void TBitTape::Push(int bit, TChannelFault fault)
{
    // Place 0 after 7 begins a byte; the very first bit does not, as nothing stands before it.
    const bool newByte = m_lastPlace >= 0 && m_nextPlace <= m_lastPlace;
    Append({ bit & 1, fault, m_nextPlace, newByte, m_nextColumn });
    m_lastPlace = m_nextPlace;
    m_nextPlace = (m_nextPlace + 1) & 7;
}

void TBitTape::PushGap()
{
    // The next place stays as it was, so a gap does not shift the bits after it.
    Append({ 0, TChannelFault::Lost, m_lastPlace < 0 ? 0 : m_lastPlace, false, m_nextColumn });
}

bool TBitTape::NewByteAt(std::size_t index) const
{
    return index > 0 && index < m_size && (*this)[index].NewByte;
}

std::string TapeText(const TBitTape& tape, std::size_t count)
{
    const std::size_t first = tape.Size() > count ? tape.Size() - count : 0;
    std::string text = first > 0 ? "\xE2\x80\xA6" : "";
    for (std::size_t i = first; i < tape.Size(); ++i) {
        if (i > first && tape.NewByteAt(i))
            text += ' ';
        const TTapeCell& cell = tape[i];
        const char digit = cell.Bit ? '1' : '0';
        switch (cell.Fault) {
        case TChannelFault::Lost:
            text += '-';
            break;
        case TChannelFault::Repeated:
            text += digit;
            text += digit;
            break;
        case TChannelFault::None:
        case TChannelFault::Inverted:
            text += digit;
            break;
        }
    }
    return text;
}
