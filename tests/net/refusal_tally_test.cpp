// Where a flood of refused datagrams comes from, and how many came lately.
#include "net/refusal_tally.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Thousands of senders, two of them busy: the busy ones are named with
// at least their own counts, however many others passed.
TEST(RefusalTally, TheBusiestSendersAreNamedAmongManyOthers)
{
    TRefusalTally tally;
    for (int round = 0; round < 200; ++round) {
        for (int i = 0; i < 50; ++i)
            tally.Count(0xC6120003);
        for (int i = 0; i < 20; ++i)
            tally.Count(0xC6120004);
        for (int i = 0; i < 30; ++i)
            tally.Count(0x0A000000u + static_cast<TIPv4>(round * 30 + i));
    }
    const std::vector<TRefusalSource> busiest = tally.Busiest(3);
    ASSERT_EQ(busiest.size(), 3u);
    EXPECT_EQ(busiest[0].Address, 0xC6120003u);
    EXPECT_GE(busiest[0].Count, 10000u);
    EXPECT_EQ(busiest[1].Address, 0xC6120004u);
    EXPECT_GE(busiest[1].Count, 4000u);
}

TEST(RecentRefusals, AFloodIsTheLastTenSecondsWorth)
{
    struct TLook {
        std::chrono::milliseconds at;
        std::uint64_t refused;
        std::uint64_t recent;
        bool flood;
    };
    const TLook looks[] = {
        { 0ms, 5, 0, false },
        { 1s, 400, 395, false },
        { 2s, 1500, 1495, true },
        { 11s, 1600, 1200, true }, // the look at 0 s has gone
        { 13s, 1600, 100, false },
        { 14s, 7, 0, false }, // a new link's count
    };
    TRecentRefusals recent;
    const TRecentRefusals::TClock::time_point start;
    for (const TLook& look : looks) {
        recent.Look(look.refused, start + look.at);
        EXPECT_EQ(recent.Recent(), look.recent) << look.at.count();
        EXPECT_EQ(recent.Flood(), look.flood) << look.at.count();
    }
}

} // namespace
