#include "core/channel_faults.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

// The fault of each of count bits sent through faults (bits alternate 1, 0).
std::vector<TChannelFault> Faults(TChannelFaults& faults, int count)
{
    std::vector<TChannelFault> out;
    for (int i = 0; i < count; ++i)
        out.push_back(faults.Apply(1 - i % 2).Fault);
    return out;
}

// The indexes at which the given fault occurs, in rising order; empty if it never does.
std::vector<int> Positions(const std::vector<TChannelFault>& faults, TChannelFault kind)
{
    std::vector<int> positions;
    for (std::size_t i = 0; i < faults.size(); ++i)
        if (faults[i] == kind)
            positions.push_back(static_cast<int>(i));
    return positions;
}

TEST(ChannelFaults, WithNothingSetEveryBitPassesOnceAsItIs)
{
    TChannelFaults faults(7);
    EXPECT_FALSE(faults.Active());
    for (const int bit : { 0, 1, 0, 0, 1, 1, 7 }) {
        const TChannelBit out = faults.Apply(bit);
        EXPECT_EQ(out.Bit, bit);
        EXPECT_EQ(out.Fault, TChannelFault::None);
        EXPECT_EQ(out.Copies, 1);
    }
    EXPECT_EQ(faults.Counters().Sent, 7u);
    EXPECT_EQ(faults.Counters().Of(TChannelFault::Lost) + faults.Counters().Of(TChannelFault::Inverted)
            + faults.Counters().Of(TChannelFault::Repeated), 0u);
}

TEST(ChannelFaults, ArmedFaultsTakeTheNextBitsInTheOrderArmed)
{
    TChannelFaults faults;
    for (const TChannelFault fault : { TChannelFault::Inverted, TChannelFault::Lost, TChannelFault::None,
             TChannelFault::Repeated, TChannelFault::Inverted })
        faults.Arm(fault);
    EXPECT_EQ(faults.Armed(), 4u);
    EXPECT_TRUE(faults.Active());

    struct Expected {
        int bit;
        TChannelFault fault;
        int copies;
    };
    const Expected expected[] = {
        { 0, TChannelFault::Inverted, 1 }, // 1 leaves as 0
        { 1, TChannelFault::Lost, 0 },
        { 1, TChannelFault::Repeated, 2 },
        { 1, TChannelFault::Inverted, 1 }, // 0 leaves as 1
        { 1, TChannelFault::None, 1 },
        { 0, TChannelFault::None, 1 },
    };
    const int sent[] = { 1, 1, 1, 0, 1, 0 };
    for (std::size_t i = 0; i < std::size(sent); ++i) {
        const TChannelBit out = faults.Apply(sent[i]);
        EXPECT_EQ(out.Bit, expected[i].bit) << i;
        EXPECT_EQ(out.Fault, expected[i].fault) << i;
        EXPECT_EQ(out.Copies, expected[i].copies) << i;
    }
    EXPECT_FALSE(faults.Active());
    const TChannelCounters& c = faults.Counters();
    EXPECT_EQ(c.Sent, 6u);
    EXPECT_EQ(c.Of(TChannelFault::Lost), 1u);
    EXPECT_EQ(c.Of(TChannelFault::Inverted), 2u);
    EXPECT_EQ(c.Of(TChannelFault::Repeated), 1u);
    EXPECT_EQ(c.Datagrams, 6u); // one bit lost, one sent twice
    faults.ResetCounters();
    EXPECT_EQ(faults.Counters().Sent, 0u);
}

TEST(ChannelFaults, ProbabilitiesAtTheirEnds)
{
    struct Row {
        double loss;
        double inversion;
        // The fault that every single bit must show with these settings.
        TChannelFault every;
    };
    const Row rows[] = {
        { 0, 0, TChannelFault::None },
        { 100, 0, TChannelFault::Lost },
        { 0, 100, TChannelFault::Inverted },
        // A lost bit cannot be inverted as well.
        { 100, 100, TChannelFault::Lost },
    };
    for (const Row& row : rows) {
        TChannelFaults faults(1);
        faults.SetLossPercent(row.loss);
        faults.SetInversionPercent(row.inversion);
        // At 0 and 100 percent chance has no say, so a single exception among the 5000 bits is an
        // error.
        for (int i = 0; i < 5000; ++i) {
            const int bit = i % 2;
            const TChannelBit out = faults.Apply(bit);
            ASSERT_EQ(out.Fault, row.every) << row.loss << " " << row.inversion << " bit " << i;
            ASSERT_EQ(out.Bit, row.every == TChannelFault::Inverted ? 1 - bit : bit);
        }
    }
}

TEST(ChannelFaults, RatesFollowTheProbabilities)
{
    TChannelFaults faults(2024);
    faults.SetLossPercent(30);
    faults.SetInversionPercent(12.5);
    const int bits = 40000;
    Faults(faults, bits);
    const double lost = static_cast<double>(faults.Counters().Of(TChannelFault::Lost)) / bits;
    // Inversion applies to the bits that were not lost.
    const double inverted = static_cast<double>(faults.Counters().Of(TChannelFault::Inverted))
        / static_cast<double>(bits - faults.Counters().Of(TChannelFault::Lost));
    EXPECT_NEAR(lost, 0.30, 0.015);
    EXPECT_NEAR(inverted, 0.125, 0.01);
}

TEST(ChannelFaults, ASeedGivesTheSameFaultPositionsEveryTime)
{
    const auto run = [](std::uint32_t seed) {
        TChannelFaults faults(seed);
        faults.SetLossPercent(10);
        faults.SetInversionPercent(5.5);
        return Faults(faults, 3000);
    };
    const std::vector<TChannelFault> first = run(99);
    EXPECT_EQ(run(99), first);
    // Guards against a seed that is ignored, which would satisfy the check before it.
    EXPECT_NE(run(100), first);

    // Setting the seed again starts its sequence afresh.
    TChannelFaults faults(5);
    faults.SetLossPercent(10);
    faults.SetInversionPercent(5.5);
    // Moves the random sequence on by 777 bits, so the comparison below holds only if SetSeed
    // really goes back to the start. The percentages set before it must survive the call.
    Faults(faults, 777);
    faults.SetSeed(99);
    EXPECT_EQ(Faults(faults, 3000), first);
}

TEST(ChannelFaults, RandomPositionsDoNotDependOnWhatElseIsSet)
{
    const auto lossPositions = [](double inversion, bool armed) {
        TChannelFaults faults(31);
        faults.SetLossPercent(20);
        faults.SetInversionPercent(inversion);
        if (armed)
            faults.Arm(TChannelFault::Repeated);
        std::vector<TChannelFault> out = Faults(faults, 2000);
        // Dropped from the plain runs too, so that the positions of all runs count from the same
        // bit.
        out.erase(out.begin()); // the armed bit
        return Positions(out, TChannelFault::Lost);
    };
    const std::vector<int> plain = lossPositions(0, false);
    EXPECT_FALSE(plain.empty());
    // Chances drawn for inversion must not shift those for loss, and an armed bit must leave the
    // random sequence where an ordinary bit would.
    EXPECT_EQ(lossPositions(40, false), plain);
    EXPECT_EQ(lossPositions(0, true), plain);
}

TEST(ChannelFaults, PercentagesAreTenthsWithinZeroToHundred)
{
    struct Row {
        double given;
        double kept;
    };
    // Values are rounded to the nearest tenth, with 0.05 going up to 0.1, and held within 0 to
    // 100. NaN compares false with every bound, so limiting the range does not by itself turn it
    // into 0.
    const Row rows[] = { { 0, 0 }, { 0.04, 0 }, { 0.05, 0.1 }, { 12.34, 12.3 }, { 99.96, 100 }, { 100, 100 },
        { 150, 100 }, { -3, 0 }, { std::numeric_limits<double>::quiet_NaN(), 0 },
        { std::numeric_limits<double>::infinity(), 100 } };
    for (const Row& row : rows) {
        TChannelFaults faults;
        faults.SetLossPercent(row.given);
        faults.SetInversionPercent(row.given);
        // Tenths have no exact binary form, so the comparison allows for a few units in the last
        // place.
        EXPECT_DOUBLE_EQ(faults.LossPercent(), row.kept) << row.given;
        EXPECT_DOUBLE_EQ(faults.InversionPercent(), row.kept) << row.given;
    }
}

TEST(ChannelFaults, EndingDropsArmedFaultsAndProbabilities)
{
    TChannelFaults faults(3);
    faults.Arm(TChannelFault::Lost);
    faults.Arm(TChannelFault::Repeated);
    faults.SetLossPercent(50);
    faults.SetInversionPercent(50);
    // Clears both sources at once. With either percentage still at 50, a run of 500 bits without a
    // fault would be all but impossible.
    faults.End();
    EXPECT_FALSE(faults.Active());
    EXPECT_EQ(faults.Armed(), 0u);
    for (const TChannelFault fault : Faults(faults, 500))
        ASSERT_EQ(fault, TChannelFault::None);
}

} // namespace
