#include "core/combiner.h"

TBooleanFunction CombiningFunction(const TCombiner& combiner)
{
    return combiner.Kind == TCombinerKind::Geffe ? GeffeFunction() : combiner.Function;
}

TCombinerFault FaultOf(const TCombiner& combiner)
{
    const int registers = int(combiner.Registers.size());
    switch (combiner.Kind) {
    case TCombinerKind::Geffe:
        return registers == 3 ? TCombinerFault::None : TCombinerFault::RegisterCount;
    case TCombinerKind::Function:
        if (registers < kFewestCombined || registers > kMostCombined)
            return TCombinerFault::RegisterCount;
        return combiner.Function.Inputs == registers ? TCombinerFault::None : TCombinerFault::InputCount;
    case TCombinerKind::Filter:
        if (registers != 1)
            return TCombinerFault::RegisterCount;
        if (combiner.Function.Inputs != int(combiner.FilterCells.size()))
            return TCombinerFault::InputCount;
        for (const int cell : combiner.FilterCells)
            if (cell < 1 || cell > combiner.Registers[0].Cells)
                return TCombinerFault::FilterCell;
        return TCombinerFault::None;
    }
    return TCombinerFault::None;
}

TCombinedStep Step(TCombiner& combiner)
{
    TCombinedStep step;
    std::uint32_t input = 0;
    if (combiner.Kind == TCombinerKind::Filter) {
        const TLfsr& reg = combiner.Registers[0];
        for (std::size_t j = 0; j < combiner.FilterCells.size(); ++j)
            input |= ((reg.State >> (combiner.FilterCells[j] - 1)) & 1u) << j;
    }
    for (std::size_t j = 0; j < combiner.Registers.size(); ++j)
        step.RegisterBits |= std::uint32_t(Step(combiner.Registers[j])) << j;
    if (combiner.Kind != TCombinerKind::Filter)
        input = step.RegisterBits;
    step.Keystream = Evaluate(CombiningFunction(combiner), input);
    return step;
}

std::vector<std::uint8_t> Keystream(TCombiner combiner, std::size_t count)
{
    std::vector<std::uint8_t> bits(count);
    for (std::size_t i = 0; i < count; ++i)
        bits[i] = Step(combiner).Keystream;
    return bits;
}

void TAgreementCount::Add(const TCombinedStep& step)
{
    ++Bits;
    Ones += step.Keystream;
    for (std::size_t j = 0; j < Same.size(); ++j)
        Same[j] += ((step.RegisterBits >> j) & 1u) == step.Keystream;
}
