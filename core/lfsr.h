#pragma once

#include "core/gf2_polynomial.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// A linear feedback shift register of 2 to 32 cells. Cell i (1 = the
// newest) is bit i - 1 of State; the output is the bit leaving cell n.
// Taps has bit i - 1 set when the connection polynomial
// C(x) = 1 + c1 x + ... + cn x^n has ci = 1, so that both forms give a
// sequence with s[t] = c1 s[t-1] + ... + cn s[t-n], the register that
// Berlekamp-Massey finds. cn is always 1: a register whose last cell
// feeds nothing back is a shorter register with a delay.
//  - Fibonacci: the sum of the tapped cells enters cell 1.
//  - Galois: the output bit is added into cell j wherever c(n+1-j) = 1
//    as the cells shift (into cell 1 always).
enum class TRegisterForm : std::uint8_t { Fibonacci, Galois };

constexpr int kFewestCells = 2;
constexpr int kMostCells = 32;

struct TLfsr {
    int Cells = 8;
    std::uint32_t Taps = 0;
    TRegisterForm Form = TRegisterForm::Fibonacci;
    std::uint32_t State = 1;
};

constexpr std::uint32_t CellMask(int cells)
{
    return cells >= 32 ? 0xFFFFFFFFu : (std::uint32_t(1) << cells) - 1;
}

// Galois form's mask of the cells the output bit is added into: cell j
// where c(n+1-j) = 1, the taps in reverse order.
constexpr std::uint32_t GaloisMask(int cells, std::uint32_t taps)
{
    std::uint32_t r = taps;
    r = ((r >> 1) & 0x55555555u) | ((r & 0x55555555u) << 1);
    r = ((r >> 2) & 0x33333333u) | ((r & 0x33333333u) << 2);
    r = ((r >> 4) & 0x0F0F0F0Fu) | ((r & 0x0F0F0F0Fu) << 4);
    r = ((r >> 8) & 0x00FF00FFu) | ((r & 0x00FF00FFu) << 8);
    r = (r >> 16) | (r << 16);
    return (r >> (32 - cells)) & CellMask(cells);
}

TGf2Polynomial ConnectionPolynomial(int cells, std::uint32_t taps);
// The taps of a polynomial of degree 2..32 with a constant term.
std::optional<std::uint32_t> TapsOf(TGf2Polynomial connection);

// The state after one step, and the bit given out on it.
inline std::uint32_t NextState(const TLfsr& reg, std::uint32_t state, std::uint32_t galoisMask)
{
    const std::uint32_t out = (state >> (reg.Cells - 1)) & 1u;
    const std::uint64_t shifted = std::uint64_t(state) << 1;
    if (reg.Form == TRegisterForm::Fibonacci)
        return std::uint32_t(
            (shifted | std::uint32_t(std::popcount(state & reg.Taps) & 1)) & CellMask(reg.Cells));
    return std::uint32_t(shifted & CellMask(reg.Cells)) ^ (out ? galoisMask : 0u);
}

inline std::uint8_t OutputBit(const TLfsr& reg)
{
    return std::uint8_t((reg.State >> (reg.Cells - 1)) & 1u);
}

// One step: the bit given out, the register moved on.
inline std::uint8_t Step(TLfsr& reg)
{
    const std::uint8_t out = OutputBit(reg);
    reg.State
        = NextState(reg, reg.State, reg.Form == TRegisterForm::Galois ? GaloisMask(reg.Cells, reg.Taps) : 0);
    return out;
}
std::vector<std::uint8_t> OutputBits(TLfsr reg, std::size_t count);

// The steps until the state comes back, at most limit; none when it does
// not within limit (every state of a register with cn = 1 lies on a cycle).
std::optional<std::uint64_t> MeasuredPeriod(const TLfsr& reg, std::uint64_t limit);

// Every one of the 2^n states on its cycle, each cycle from its smallest
// state in stepping order, the cycles by their smallest state. n <= 16.
std::vector<std::vector<std::uint32_t>> StateCycles(const TLfsr& reg);
