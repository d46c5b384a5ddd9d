#include "lab/bit_tape.h"

void TBitTape::Push(int bit, TChannelFault fault)
{
    const TTapeCell cell { bit & 1, fault, m_nextPlace };
    m_nextPlace = (m_nextPlace + 1) & 7;
    if (m_size < kLength) {
        m_cells[(m_first + m_size) % kLength] = cell;
        ++m_size;
        return;
    }
    m_cells[m_first] = cell;
    m_first = (m_first + 1) % kLength;
}

bool TBitTape::NewByteAt(std::size_t index) const
{
    return index > 0 && index < m_size && (*this)[index].Place <= (*this)[index - 1].Place;
}
