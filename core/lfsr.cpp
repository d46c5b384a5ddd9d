#include "core/lfsr.h"

TGf2Polynomial ConnectionPolynomial(int cells, std::uint32_t taps)
{
    return (TGf2Polynomial(taps & CellMask(cells)) << 1) | 1;
}

std::optional<std::uint32_t> TapsOf(TGf2Polynomial connection)
{
    const int n = Degree(connection);
    if (n < kFewestCells || n > kMostCells || !(connection & 1))
        return std::nullopt;
    return std::uint32_t(connection >> 1);
}

std::vector<std::uint8_t> OutputBits(TLfsr reg, std::size_t count)
{
    const std::uint32_t galois = GaloisMask(reg.Cells, reg.Taps);
    std::vector<std::uint8_t> bits(count);
    for (std::size_t i = 0; i < count; ++i) {
        bits[i] = OutputBit(reg);
        reg.State = NextState(reg, reg.State, galois);
    }
    return bits;
}

std::optional<std::uint64_t> MeasuredPeriod(const TLfsr& reg, std::uint64_t limit)
{
    const std::uint32_t galois = GaloisMask(reg.Cells, reg.Taps);
    std::uint32_t state = reg.State;
    for (std::uint64_t steps = 1; steps <= limit; ++steps) {
        state = NextState(reg, state, galois);
        if (state == reg.State)
            return steps;
    }
    return std::nullopt;
}

std::vector<std::vector<std::uint32_t>> StateCycles(const TLfsr& reg)
{
    const std::uint32_t galois = GaloisMask(reg.Cells, reg.Taps);
    const std::uint32_t count = std::uint32_t(1) << reg.Cells;
    std::vector<bool> seen(count);
    std::vector<std::vector<std::uint32_t>> cycles;
    for (std::uint32_t first = 0; first < count; ++first) {
        if (seen[first])
            continue;
        std::vector<std::uint32_t> cycle;
        std::uint32_t state = first;
        do {
            seen[state] = true;
            cycle.push_back(state);
            state = NextState(reg, state, galois);
        } while (state != first && !seen[state]);
        cycles.push_back(std::move(cycle));
    }
    return cycles;
}
