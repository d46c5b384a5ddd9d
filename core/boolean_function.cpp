#include "core/boolean_function.h"

#include <bit>

namespace {

std::uint32_t TableMask(int inputs)
{
    return inputs >= 5 ? 0xFFFFFFFFu : (std::uint32_t(1) << (1u << inputs)) - 1;
}

// The Möbius transform is its own inverse over GF(2).
std::uint32_t Moebius(int inputs, std::uint32_t table)
{
    const std::uint32_t rows = std::uint32_t(1) << inputs;
    for (std::uint32_t step = 1; step < rows; step <<= 1)
        for (std::uint32_t r = 0; r < rows; ++r)
            if (r & step)
                table ^= ((table >> (r ^ step)) & 1u) << r;
    return table;
}

bool Blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

TBooleanFunction GeffeFunction()
{
    TBooleanFunction f { 3, 0 };
    for (std::uint32_t r = 0; r < 8; ++r) {
        const std::uint32_t x1 = r & 1, x2 = (r >> 1) & 1, x3 = (r >> 2) & 1;
        f.Table |= ((x1 & x2) ^ ((1 ^ x1) & x3)) << r;
    }
    return f;
}

std::uint32_t AnfOf(const TBooleanFunction& f)
{
    return Moebius(f.Inputs, f.Table & TableMask(f.Inputs));
}

TBooleanFunction FunctionOfAnf(int inputs, std::uint32_t anf)
{
    return { inputs, Moebius(inputs, anf & TableMask(inputs)) };
}

double Agreement(const TBooleanFunction& f, int j)
{
    const std::uint32_t rows = std::uint32_t(1) << f.Inputs;
    std::uint32_t same = 0;
    for (std::uint32_t r = 0; r < rows; ++r)
        same += Evaluate(f, r) == ((r >> (j - 1)) & 1u);
    return double(same) / double(rows);
}

std::optional<TBooleanFunction> ReadTruthTable(std::string_view text)
{
    std::uint32_t table = 0;
    std::uint32_t digits = 0;
    for (const char c : text) {
        if (Blank(c))
            continue;
        if ((c != '0' && c != '1') || digits == 32)
            return std::nullopt;
        table |= std::uint32_t(c == '1') << digits;
        ++digits;
    }
    if (digits < 2 || !std::has_single_bit(digits))
        return std::nullopt;
    return TBooleanFunction { std::countr_zero(digits), table };
}

std::string TruthTableString(const TBooleanFunction& f)
{
    std::string text;
    for (std::uint32_t r = 0; r < (std::uint32_t(1) << f.Inputs); ++r)
        text += Evaluate(f, r) ? '1' : '0';
    return text;
}

TAnfReading ReadAnf(std::string_view text, int inputs)
{
    std::uint32_t anf = 0;
    int highest = 0;
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && Blank(text[i]))
            ++i;
    };
    const auto fail = [&] { return TAnfReading { std::nullopt, i }; };
    skipBlanks();
    if (i == text.size())
        return fail();
    while (true) {
        skipBlanks();
        std::uint32_t monomial = 0;
        if (i < text.size() && (text[i] == '0' || text[i] == '1')) {
            if (text[i] == '0')
                monomial = ~0u; // adds nothing
            ++i;
        } else {
            bool any = false;
            while (true) {
                skipBlanks();
                if (i >= text.size() || (text[i] != 'x' && text[i] != 'X'))
                    break;
                ++i;
                if (i >= text.size() || text[i] < '1' || text[i] > '0' + kMostFunctionInputs)
                    return fail();
                const int j = text[i] - '0';
                ++i;
                monomial |= std::uint32_t(1) << (j - 1);
                highest = std::max(highest, j);
                any = true;
                skipBlanks();
                if (i < text.size() && text[i] == '*')
                    ++i;
            }
            if (!any)
                return fail();
        }
        if (monomial != ~0u)
            anf ^= std::uint32_t(1) << monomial;
        skipBlanks();
        if (i == text.size())
            break;
        if (text[i] != '+' && text[i] != '^')
            return fail();
        ++i;
    }
    if (highest > inputs)
        return { std::nullopt, 0 };
    return { FunctionOfAnf(inputs, anf), 0 };
}

std::string AnfString(const TBooleanFunction& f)
{
    const std::uint32_t anf = AnfOf(f);
    std::string text;
    // Higher degree first, then by the inputs' order: "x1x2 + x1x3 + x3".
    for (int degree = f.Inputs; degree >= 0; --degree)
        for (std::uint32_t m = 0; m < (std::uint32_t(1) << f.Inputs); ++m) {
            if (std::popcount(m) != degree || !((anf >> m) & 1u))
                continue;
            if (!text.empty())
                text += " + ";
            if (m == 0)
                text += '1';
            for (int j = 1; j <= f.Inputs; ++j)
                if ((m >> (j - 1)) & 1u)
                    text += "x" + std::to_string(j);
        }
    return text.empty() ? "0" : text;
}
