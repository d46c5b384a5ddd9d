#pragma once

#include "core/boolean_function.h"
#include "core/lfsr.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A keystream generator built of registers:
//  - Geffe: three registers, z = x1 x2 + (1 + x1) x3;
//  - Function: 2..5 registers, z = f(x1, ..., xk) of their output bits;
//  - Filter: one register, z = f of the cells listed (cell numbers).
enum class TCombinerKind : std::uint8_t { Geffe, Function, Filter };

constexpr int kFewestCombined = 2;
constexpr int kMostCombined = 5;

struct TCombiner {
    TCombinerKind Kind = TCombinerKind::Geffe;
    std::vector<TLfsr> Registers;
    TBooleanFunction Function = GeffeFunction();
    std::vector<int> FilterCells;
};

// The function that combines, Geffe's for that kind.
TBooleanFunction CombiningFunction(const TCombiner& combiner);

// Why a combiner cannot run, or None.
enum class TCombinerFault : std::uint8_t {
    None,
    RegisterCount, // Geffe: not three; Function: not 2..5; Filter: not one
    InputCount, // the function's inputs differ from the registers or cells
    FilterCell, // a filter cell outside the register
};
TCombinerFault FaultOf(const TCombiner& combiner);

// One step of every register: the keystream bit and the bit each register
// gave out (bit j - 1 for register j).
struct TCombinedStep {
    std::uint8_t Keystream = 0;
    std::uint32_t RegisterBits = 0;
};
TCombinedStep Step(TCombiner& combiner);

std::vector<std::uint8_t> Keystream(TCombiner combiner, std::size_t count);

// How often each register's output bit equals the keystream bit, counted
// as the generator runs.
struct TAgreementCount {
    std::size_t Bits = 0;
    std::vector<std::size_t> Same; // per register
    std::size_t Ones = 0; // of the keystream, for its bias

    void Add(const TCombinedStep& step);
    double Share(std::size_t reg) const { return Bits == 0 ? 0.0 : double(Same[reg]) / double(Bits); }
};
