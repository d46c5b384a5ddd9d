#include "lab/bit_tape.h"

void TBitTape::Append(const TTapeCell& cell)
{
    m_nextColumn = cell.Column + (cell.Fault == TChannelFault::Repeated ? 2 : 1);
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
    const bool newByte = m_lastPlace >= 0 && m_nextPlace <= m_lastPlace;
    Append({ bit & 1, fault, m_nextPlace, newByte, m_nextColumn });
    m_lastPlace = m_nextPlace;
    m_nextPlace = (m_nextPlace + 1) & 7;
}

void TBitTape::PushGap()
{
    Append({ 0, TChannelFault::Lost, m_lastPlace < 0 ? 0 : m_lastPlace, false, m_nextColumn });
}

bool TBitTape::NewByteAt(std::size_t index) const
{
    return index > 0 && index < m_size && (*this)[index].NewByte;
}
