#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <random>

// What the channel did to one bit on its way out.
enum class TChannelFault : std::uint8_t {
    None, // sent once, as it was
    Lost, // not sent at all
    Inverted, // sent once with the other value
    Repeated, // sent twice
};

// The last enumerator above: a new fault goes before it moves here.
inline constexpr TChannelFault kLastChannelFault = TChannelFault::Repeated;

// What a fault does to its bit on the way out.
struct TChannelFaultEffect {
    TChannelFault Fault;
    int Copies; // datagrams that leave for the bit
    bool Flips; // they carry the other value
};

// One row per fault, in the order of TChannelFault. A new fault is its
// enumerator and its row here, then its row of the channel lab (its
// button and counter) and its cell on the tape, which the compiler asks
// for: the lab's table is checked against this one's size, the tape's
// drawing switches over every fault.
inline constexpr std::array kChannelFaultEffects {
    TChannelFaultEffect { TChannelFault::None, 1, false },
    TChannelFaultEffect { TChannelFault::Lost, 0, false },
    TChannelFaultEffect { TChannelFault::Inverted, 1, true },
    TChannelFaultEffect { TChannelFault::Repeated, 2, false },
};
inline constexpr std::size_t kChannelFaultKinds = kChannelFaultEffects.size();

constexpr bool ChannelFaultRowsInOrder()
{
    for (std::size_t i = 0; i < kChannelFaultKinds; ++i)
        if (static_cast<std::size_t>(kChannelFaultEffects[i].Fault) != i)
            return false;
    return kChannelFaultKinds == static_cast<std::size_t>(kLastChannelFault) + 1;
}
static_assert(ChannelFaultRowsInOrder(), "one row per TChannelFault, in its order");

constexpr const TChannelFaultEffect& EffectOf(TChannelFault fault)
{
    return kChannelFaultEffects[static_cast<std::size_t>(fault)];
}

struct TChannelBit {
    int Bit = 0; // as it left (the other value when inverted)
    TChannelFault Fault = TChannelFault::None;
    int Copies = 1; // datagrams that leave for it: 0, 1 or 2
};

struct TChannelCounters {
    std::uint64_t Sent = 0; // bits handed to the channel
    std::uint64_t Datagrams = 0; // datagrams that left for them
    std::array<std::uint64_t, kChannelFaultKinds> ByFault {}; // bits by what the channel did

    std::uint64_t Of(TChannelFault fault) const { return ByFault[static_cast<std::size_t>(fault)]; }
};

// The faults a lesson puts on the line: one-shot faults armed in order,
// each taking the next bit, and a loss and an inversion probability for
// every bit. The random source is seeded, and every bit draws from it
// whether a probability is set or not, so a seed fixes the fault positions
// counted from the moment it was set. With no fault set every bit passes
// once as it is.
class TChannelFaults final {
public:
    // Probabilities are kept in tenths of a percent.
    static constexpr int kFull = 1000;

    explicit TChannelFaults(std::uint32_t seed = 0) { SetSeed(seed); }

    // Arms Lost, Inverted or Repeated for the next bit not yet claimed by
    // an earlier one; None arms nothing.
    void Arm(TChannelFault fault);
    std::size_t Armed() const { return m_armed.size(); }
    // Lets the next passing bits go as they are, then loses one: a loss at
    // a chosen place of the next byte. Armed() counts the passing ones too.
    void ArmLossAfter(int passing);

    // Percentages, rounded to a tenth and cropped to 0..100.
    void SetLossPercent(double percent) { m_loss = Tenths(percent); }
    void SetInversionPercent(double percent) { m_inversion = Tenths(percent); }
    double LossPercent() const { return m_loss / 10.0; }
    double InversionPercent() const { return m_inversion / 10.0; }

    // Starts the random sequence of seed from its beginning.
    void SetSeed(std::uint32_t seed) { m_random.seed(seed); }

    // Ends every fault: the armed ones are dropped and both probabilities
    // go to 0.
    void End();
    bool Active() const { return !m_armed.empty() || m_loss > 0 || m_inversion > 0; }

    // Decides what becomes of bit and counts it. An armed fault comes
    // first; otherwise the bit is lost with the loss probability, else
    // inverted with the inversion probability. Inversion flips the lowest
    // bit, the one that counts.
    TChannelBit Apply(int bit);

    const TChannelCounters& Counters() const { return m_counters; }
    void ResetCounters() { m_counters = {}; }

private:
    static int Tenths(double percent);
    // True with probability tenths / 1000.
    bool Draw(int tenths);

    std::deque<TChannelFault> m_armed;
    int m_loss = 0;
    int m_inversion = 0;
    // mt19937's sequence is fixed by the standard, so a seed gives the same
    // positions on every machine.
    std::mt19937 m_random;
    TChannelCounters m_counters;
};
