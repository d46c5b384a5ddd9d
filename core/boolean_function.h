#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A Boolean function of 1 to 5 inputs x1..xk by its truth table: bit r of
// Table is f at the input whose xj is bit j - 1 of r (x1 changes fastest).
constexpr int kMostFunctionInputs = 5;

struct TBooleanFunction {
    int Inputs = 1;
    std::uint32_t Table = 0;
};

inline std::uint8_t Evaluate(const TBooleanFunction& f, std::uint32_t input)
{
    return std::uint8_t((f.Table >> input) & 1u);
}

// z = x1 x2 + (1 + x1) x3: x1 chooses which of x2 and x3 is given out.
TBooleanFunction GeffeFunction();

// The algebraic normal form: bit m is the coefficient of the monomial of
// the inputs set in m (bit 0: the constant 1). The Möbius transform both
// ways.
std::uint32_t AnfOf(const TBooleanFunction& f);
TBooleanFunction FunctionOfAnf(int inputs, std::uint32_t anf);

// How often f equals xj over all inputs, as a share: 0.5 leaks nothing,
// 0.75 (Geffe's x2 and x3) lets a correlation attack find that register.
double Agreement(const TBooleanFunction& f, int j);

// The truth table as 2^k digits, row 0 first: "00011101" (blanks allowed).
std::optional<TBooleanFunction> ReadTruthTable(std::string_view text);
std::string TruthTableString(const TBooleanFunction& f);

// "x1x2 + x1x3 + x3" (or "x1*x2 ^ x3", "1 + x2"): monomials of x1..x5
// joined by "+" or "^"; inputs is at least the highest index used. A
// monomial given twice cancels.
struct TAnfReading {
    std::optional<TBooleanFunction> Function;
    std::size_t ErrorAt = 0;
};
TAnfReading ReadAnf(std::string_view text, int inputs);
std::string AnfString(const TBooleanFunction& f);
