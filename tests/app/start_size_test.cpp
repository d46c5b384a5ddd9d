#include "app/start_size.h"

#include <gtest/gtest.h>

namespace {

// The window grows to what its client area needs only where the screen
// leaves room for it, its desktop frame (40 pixels) included, below the
// top of 115; it never shrinks below its usual size.
TEST(StartSizeTest, GrowsOnlyWhereTheScreenHasRoom)
{
    struct {
        const char* Name;
        QRect Available;
        QSize Needed;
        QSize Expected;
    } cases[] = {
        { "room to spare", QRect(0, 0, 1920, 1080), QSize(313, 700), QSize(1081, 700) },
        { "exactly room", QRect(0, 0, 1920, 115 + 40 + 700), QSize(313, 700), QSize(1081, 700) },
        { "one pixel short", QRect(0, 0, 1920, 115 + 40 + 699), QSize(313, 700), QSize(1081, 653) },
        { "a panel above the work area", QRect(0, 30, 1920, 855 - 30), QSize(313, 700), QSize(1081, 700) },
        { "needs less than usual", QRect(0, 0, 800, 600), QSize(313, 500), QSize(1081, 653) },
        { "needs more width", QRect(0, 0, 1920, 1080), QSize(1200, 700), QSize(1200, 700) },
        { "more width on a small screen", QRect(0, 0, 1366, 768), QSize(1200, 700), QSize(1200, 653) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartSizeFor(c.Available, c.Needed), c.Expected) << c.Name;
}

} // namespace
