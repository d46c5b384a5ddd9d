#include "core/register_tasks.h"

#include "core/trimmed_text.h"

#include <algorithm>
#include <random>

namespace {

// mt19937's sequence is fixed by the standard and the draws below take its
// raw numbers, so every copy draws the same task from a seed.
std::uint32_t NonZero(std::mt19937& draw, int cells)
{
    std::uint32_t value = 0;
    while (value == 0)
        value = std::uint32_t(draw()) & CellMask(cells);
    return value;
}

std::uint32_t PrimitiveTaps(std::mt19937& draw, int cells)
{
    while (true) {
        const std::uint32_t taps
            = (std::uint32_t(draw()) & CellMask(cells - 1)) | (std::uint32_t(1) << (cells - 1));
        if (FactsOf(ConnectionPolynomial(cells, taps)).Primitive)
            return taps;
    }
}

} // namespace

TTapsTask TapsTaskOf(std::uint32_t seed)
{
    std::mt19937 draw(seed);
    TTapsTask task;
    task.Cells = 4 + int(draw() % 5);
    task.Taps = PrimitiveTaps(draw, task.Cells);
    task.Start = NonZero(draw, task.Cells);
    task.Bits = OutputBits(
        { task.Cells, task.Taps, TRegisterForm::Fibonacci, task.Start }, 2 * std::size_t(task.Cells));
    return task;
}

TCorrelatedTask CorrelatedTaskOf(std::uint32_t seed)
{
    std::mt19937 draw(seed);
    TCorrelatedTask task;
    std::vector<int> cells { 5, 6, 7 };
    for (std::size_t i = cells.size() - 1; i > 0; --i)
        std::swap(cells[i], cells[draw() % (i + 1)]);
    task.Combiner.Kind = TCombinerKind::Function;
    for (const int n : cells) {
        const std::uint32_t taps = PrimitiveTaps(draw, n);
        task.Combiner.Registers.push_back({ n, taps, TRegisterForm::Fibonacci, NonZero(draw, n) });
    }
    task.Correlated = 1 + int(draw() % 3);
    const int a = task.Correlated - 1;
    const int b = (a + 1) % 3;
    const int c = (a + 2) % 3;
    task.Combiner.Function
        = FunctionOfAnf(3, (std::uint32_t(1) << (1 << a)) | (std::uint32_t(1) << ((1 << b) | (1 << c))));
    task.Keystream = Keystream(task.Combiner, kCorrelatedTaskBits);
    return task;
}

std::optional<std::uint32_t> ReadStartValue(std::string_view text)
{
    text = Trimmed(text);
    int base = 10;
    for (const std::string_view prefix : { "$", "0x", "0X", "#" })
        if (text.starts_with(prefix)) {
            text.remove_prefix(prefix.size());
            base = 16;
            break;
        }
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * std::uint64_t(base) + std::uint64_t(digit);
    }
    if (value > 0xFFFFFFFFu)
        return std::nullopt;
    return std::uint32_t(value);
}

TVerdict CheckFindTaps(const TTapsTask& task, std::string_view polynomial, std::string_view start)
{
    const TPolynomialReading reading = ReadPolynomial(polynomial);
    const std::optional<std::uint32_t> value = ReadStartValue(start);
    if (!reading.Polynomial || !value)
        return TVerdict::Unreadable;
    const std::optional<std::uint32_t> taps = TapsOf(*reading.Polynomial);
    if (!taps || Degree(*reading.Polynomial) != task.Cells || *value > CellMask(task.Cells))
        return TVerdict::Wrong;
    const std::vector<std::uint8_t> bits
        = OutputBits({ task.Cells, *taps, TRegisterForm::Fibonacci, *value }, task.Bits.size());
    return bits == task.Bits ? TVerdict::Right : TVerdict::Wrong;
}

TVerdict CheckFindCorrelated(const TCorrelatedTask& task, std::string_view reg, std::string_view start)
{
    const std::string_view number = Trimmed(reg);
    const std::optional<std::uint32_t> value = ReadStartValue(start);
    if (number.size() != 1 || number[0] < '1' || number[0] > '3' || !value)
        return TVerdict::Unreadable;
    const int j = number[0] - '0';
    if (j != task.Correlated)
        return TVerdict::Wrong;
    return *value == task.Combiner.Registers[std::size_t(j - 1)].State ? TVerdict::Right : TVerdict::Wrong;
}
