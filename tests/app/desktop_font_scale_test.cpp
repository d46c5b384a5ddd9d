#include "app/desktop_font_scale.h"

#include <gtest/gtest.h>

namespace {

// The usual desktop sizes leave the program exactly as it is; larger text
// scales it in proportion, no further than --scale may.
TEST(DesktopFontScale, UsualTextKeepsTheScaleLargerTextRaisesIt)
{
    const struct {
        double points;
        double scale;
    } cases[] = {
        { 0, 1 }, // no size known
        { 8, 1 },
        { 9, 1 }, // Windows, the toolkit's own default
        { 10, 1 }, // KDE
        { 11, 1 }, // GNOME
        { 12, 12.0 / 11 },
        { 16, 16.0 / 11 },
        { 22, 2 },
        { 40, 3 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ScaleForDesktopFont(c.points), c.scale) << c.points << " points";
}

} // namespace
