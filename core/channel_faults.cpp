#include "core/channel_faults.h"

#include <cmath>

void TChannelFaults::Arm(TChannelFault fault)
{
    if (fault != TChannelFault::None)
        m_armed.push_back(fault);
}

void TChannelFaults::ArmLossAfter(int passing)
{
    // A queued None still uses up a bit and shields it from the random faults, so the loss falls
    // exactly where it was asked for.
    for (int i = 0; i < passing; ++i)
        m_armed.push_back(TChannelFault::None);
    m_armed.push_back(TChannelFault::Lost);
}

void TChannelFaults::End()
{
    // The counters and the position in the random sequence stay as they are.
    m_armed.clear();
    m_loss = 0;
    m_inversion = 0;
}

TChannelBit TChannelFaults::Apply(int bit)
{
    // Both draws happen for every bit, so the random positions do not
    // depend on what else is set.
    const bool randomLoss = Draw(m_loss);
    const bool randomInversion = Draw(m_inversion);

    TChannelFault fault = TChannelFault::None;
    if (!m_armed.empty()) {
        fault = m_armed.front();
        m_armed.pop_front();
    } else if (randomLoss) {
        fault = TChannelFault::Lost;
    } else if (randomInversion) {
        fault = TChannelFault::Inverted;
    }

    const TChannelFaultEffect& effect = EffectOf(fault);
    ++m_counters.Sent;
    ++m_counters.ByFault[static_cast<std::size_t>(fault)];
    m_counters.Datagrams += static_cast<std::uint64_t>(effect.Copies);
    return { effect.Flips ? bit ^ 1 : bit, fault, effect.Copies };
}

int TChannelFaults::Tenths(double percent)
{
    if (!(percent > 0)) // also NaN
        return 0;
    if (percent >= 100)
        return kFull;
    // Rounds to the nearest tenth: 12.34 percent becomes 123, and 0.04 becomes 0, which means no
    // fault.
    return static_cast<int>(std::lround(percent * 10));
}

bool TChannelFaults::Draw(int tenths)
{
    // The 32-bit draw scaled to 0..999 without the bias of a remainder.
    const auto value = static_cast<int>((std::uint64_t { m_random() } * kFull) >> 32);
    // value lies in 0..999, so 0 tenths never hits and kFull always does.
    return value < tenths;
}
