#include "core/correlation_attack.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>

namespace {

using TWords = std::vector<std::uint64_t>;

constexpr std::uint64_t kProgressEvery = 4096;

TWords Packed(const std::vector<std::uint8_t>& bits)
{
    TWords words((bits.size() + 63) / 64);
    for (std::size_t i = 0; i < bits.size(); ++i)
        if (bits[i])
            words[i / 64] |= std::uint64_t(1) << (i % 64);
    return words;
}

// The outputs of a register are linear in its start: the sequence of a
// start is the sum of the sequences of its one-cell starts.
std::vector<TWords> BasisSequences(const TLfsr& shape, std::size_t n)
{
    std::vector<TWords> basis;
    for (int i = 0; i < shape.Cells; ++i) {
        TLfsr reg = shape;
        reg.State = std::uint32_t(1) << i;
        basis.push_back(Packed(OutputBits(reg, n)));
    }
    return basis;
}

std::size_t Differing(const TWords& a, const TWords& b)
{
    std::size_t count = 0;
    for (std::size_t w = 0; w < a.size(); ++w)
        count += std::size_t(std::popcount(a[w] ^ b[w]));
    return count;
}

// Counts trials into progress a few thousand at a time; false once cancelled.
class TTrialCounter {
public:
    explicit TTrialCounter(TAttackProgress* progress)
        : m_progress(progress)
    {
    }
    ~TTrialCounter() { Flush(); }

    bool Count()
    {
        if (++m_pending < kProgressEvery)
            return true;
        return Flush();
    }
    bool Flush()
    {
        if (!m_progress)
            return true;
        m_progress->Done.fetch_add(m_pending, std::memory_order_relaxed);
        m_pending = 0;
        return !m_progress->Cancel.load(std::memory_order_relaxed);
    }

private:
    TAttackProgress* m_progress;
    std::uint64_t m_pending = 0;
};

// Every non-zero start of shape in Gray-code order, each start's sequence
// one word-wise addition away from the one before.
template <typename TVisit> bool EachStart(const std::vector<TWords>& basis, std::size_t words, TVisit visit)
{
    TWords sequence(words, 0);
    std::uint32_t start = 0;
    const std::uint64_t count = std::uint64_t(1) << basis.size();
    for (std::uint64_t k = 1; k < count; ++k) {
        const int bit = std::countr_zero(k);
        start ^= std::uint32_t(1) << bit;
        const TWords& b = basis[std::size_t(bit)];
        for (std::size_t w = 0; w < words; ++w)
            sequence[w] ^= b[w];
        if (!visit(start, sequence))
            return false;
    }
    return true;
}

TRegisterRanking Rank(const TLfsr& shape, int index, double expected, const TWords& keystream, std::size_t n,
    TTrialCounter& counter, bool& cancelled)
{
    TRegisterRanking ranking { index, expected, {} };
    const std::vector<TWords> basis = BasisSequences(shape, n);
    const bool more = expected > 0.5;
    // Scores: the higher the better, whichever way the register leans.
    std::vector<std::pair<std::size_t, std::uint32_t>> best;
    std::size_t worst = 0;
    cancelled = !EachStart(basis, keystream.size(), [&](std::uint32_t start, const TWords& sequence) {
        const std::size_t agreement = n - Differing(sequence, keystream);
        const std::size_t score = more ? agreement : n - agreement;
        if (best.size() < kRankedShown || score > worst) {
            best.emplace_back(score, start);
            std::sort(
                best.begin(), best.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
            if (best.size() > kRankedShown)
                best.pop_back();
            worst = best.back().first;
        }
        return counter.Count();
    });
    for (const auto& [score, start] : best)
        ranking.Best.push_back({ start, more ? score : n - score });
    return ranking;
}

// f over 64 steps at once from its algebraic normal form.
std::uint64_t CombinedWord(
    const std::vector<std::uint32_t>& monomials, const std::vector<const TWords*>& inputs, std::size_t w)
{
    std::uint64_t out = 0;
    for (const std::uint32_t m : monomials) {
        std::uint64_t term = ~std::uint64_t(0);
        for (std::size_t j = 0; j < inputs.size(); ++j)
            if ((m >> j) & 1u)
                term &= (*inputs[j])[w];
        out ^= term;
    }
    return out;
}

} // namespace

TAttackPlan PlanOf(const TCombiner& combiner)
{
    TAttackPlan plan;
    const TBooleanFunction f = CombiningFunction(combiner);
    for (int j = 0; j < int(combiner.Registers.size()); ++j) {
        const bool filter = combiner.Kind == TCombinerKind::Filter;
        const double share = filter ? 0.5 : Agreement(f, j + 1);
        plan.Expected.push_back(share);
        (std::abs(share - 0.5) > 1e-9 ? plan.Ranked : plan.Rest).push_back(j);
    }
    return plan;
}

TAttackCost CostOf(const TCombiner& combiner)
{
    TAttackCost cost;
    const TAttackPlan plan = PlanOf(combiner);
    for (const TLfsr& reg : combiner.Registers)
        cost.WholeKeyLog2 += reg.Cells;
    for (const int j : plan.Ranked)
        cost.Attack += std::ldexp(1.0, combiner.Registers[std::size_t(j)].Cells);
    int restCells = 0;
    for (const int j : plan.Rest)
        restCells += combiner.Registers[std::size_t(j)].Cells;
    if (!plan.Rest.empty())
        cost.Attack += std::ldexp(1.0, restCells);
    return cost;
}

TAttackResult CorrelationAttack(
    const TCombiner& combiner, const std::vector<std::uint8_t>& bits, TAttackProgress* progress)
{
    TAttackResult result;
    const std::size_t n = bits.size();
    const TWords keystream = Packed(bits);
    const std::size_t words = keystream.size();
    const TAttackPlan plan = PlanOf(combiner);
    const std::size_t registers = combiner.Registers.size();
    result.Starts.assign(registers, 0);
    TTrialCounter counter(progress);

    for (const int j : plan.Ranked) {
        bool cancelled = false;
        result.Rankings.push_back(Rank(combiner.Registers[std::size_t(j)], j, plan.Expected[std::size_t(j)],
            keystream, n, counter, cancelled));
        if (cancelled) {
            result.Cancelled = true;
            return result;
        }
        if (!result.Rankings.back().Best.empty())
            result.Starts[std::size_t(j)] = result.Rankings.back().Best.front().Start;
    }

    // The function's inputs as sequences over the n steps: each register's
    // output, or for a filter the cells it reads. Each is linear in its
    // register's start; the ranked registers stay at their best start and
    // the rest are varied.
    const bool filter = combiner.Kind == TCombinerKind::Filter;
    struct TSignal {
        std::size_t Register = 0;
        std::vector<TWords> Basis; // per start cell
        TWords Sequence;
    };
    std::vector<TSignal> signals;
    const auto addSignal = [&](std::size_t r, int cell) {
        const TLfsr& shape = combiner.Registers[r];
        TSignal signal { r, {}, TWords(words, 0) };
        const std::uint32_t galois = GaloisMask(shape.Cells, shape.Taps);
        for (int i = 0; i < shape.Cells; ++i) {
            TWords sequence(words, 0);
            std::uint32_t state = std::uint32_t(1) << i;
            for (std::size_t t = 0; t < n; ++t) {
                if ((state >> (cell - 1)) & 1u)
                    sequence[t / 64] |= std::uint64_t(1) << (t % 64);
                state = NextState(shape, state, galois);
            }
            if ((result.Starts[r] >> i) & 1u)
                for (std::size_t w = 0; w < words; ++w)
                    signal.Sequence[w] ^= sequence[w];
            signal.Basis.push_back(std::move(sequence));
        }
        signals.push_back(std::move(signal));
    };
    if (filter)
        for (const int c : combiner.FilterCells)
            addSignal(0, c);
    else
        for (std::size_t r = 0; r < registers; ++r)
            addSignal(r, combiner.Registers[r].Cells);

    const TBooleanFunction f = CombiningFunction(combiner);
    std::vector<std::uint32_t> monomials;
    const std::uint32_t anf = AnfOf(f);
    for (std::uint32_t m = 0; m < (std::uint32_t(1) << f.Inputs); ++m)
        if ((anf >> m) & 1u)
            monomials.push_back(m);
    std::vector<const TWords*> inputs;
    for (const TSignal& signal : signals)
        inputs.push_back(&signal.Sequence);
    const std::uint64_t tail = n % 64 == 0 ? ~std::uint64_t(0) : (std::uint64_t(1) << (n % 64)) - 1;
    const auto score = [&] {
        std::size_t differing = 0;
        for (std::size_t w = 0; w < words; ++w) {
            const std::uint64_t mask = w + 1 == words ? tail : ~std::uint64_t(0);
            differing
                += std::size_t(std::popcount((CombinedWord(monomials, inputs, w) ^ keystream[w]) & mask));
        }
        return n - differing;
    };

    if (plan.Rest.empty()) {
        result.Agreement = score();
    } else {
        // The rest's cells side by side, in one Gray-code walk.
        std::vector<std::pair<std::size_t, int>> cellOf; // register, start bit
        for (const int j : plan.Rest)
            for (int i = 0; i < combiner.Registers[std::size_t(j)].Cells; ++i)
                cellOf.emplace_back(std::size_t(j), i);
        if (cellOf.size() > std::size_t(kMostRestCells))
            return result;
        std::vector<std::uint32_t> starts(registers, 0);
        const std::uint64_t count = std::uint64_t(1) << cellOf.size();
        std::size_t bestAgreement = 0;
        std::vector<std::uint32_t> bestStarts;
        for (std::uint64_t k = 1; k < count; ++k) {
            const auto [r, i] = cellOf[std::size_t(std::countr_zero(k))];
            starts[r] ^= std::uint32_t(1) << i;
            for (TSignal& signal : signals)
                if (signal.Register == r)
                    for (std::size_t w = 0; w < words; ++w)
                        signal.Sequence[w] ^= signal.Basis[std::size_t(i)][w];
            bool whole = true;
            for (const int j : plan.Rest)
                whole = whole && starts[std::size_t(j)] != 0;
            if (whole) {
                const std::size_t agreement = score();
                if (agreement > bestAgreement) {
                    bestAgreement = agreement;
                    bestStarts = starts;
                }
                if (agreement == n)
                    break;
            }
            if (!counter.Count()) {
                result.Cancelled = true;
                return result;
            }
        }
        for (const int j : plan.Rest)
            result.Starts[std::size_t(j)] = bestStarts.empty() ? 0 : bestStarts[std::size_t(j)];
        result.Agreement = bestAgreement;
    }
    result.Complete = result.Agreement == n;
    counter.Flush();
    return result;
}

TSuccessCount SuccessRate(
    const TCombiner& combiner, std::size_t n, int runs, std::uint32_t seed, TAttackProgress* progress)
{
    TSuccessCount count;
    std::mt19937 draw(seed);
    for (int run = 0; run < runs; ++run) {
        TCombiner drawn = combiner;
        for (TLfsr& reg : drawn.Registers)
            do
                reg.State = std::uint32_t(draw()) & CellMask(reg.Cells);
            while (reg.State == 0);
        const TAttackResult result = CorrelationAttack(combiner, Keystream(drawn, n), progress);
        if (result.Cancelled)
            break;
        ++count.Runs;
        bool found = true;
        for (std::size_t j = 0; j < drawn.Registers.size(); ++j)
            found = found && result.Starts[j] == drawn.Registers[j].State;
        count.Successes += found;
    }
    return count;
}
