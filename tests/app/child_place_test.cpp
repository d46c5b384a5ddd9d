#include "app/child_place.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string Shown(const QRect& rect)
{
    return std::to_string(rect.x()) + ',' + std::to_string(rect.y()) + ' ' + std::to_string(rect.width())
        + 'x' + std::to_string(rect.height());
}

// Where a new window opens in a client area of 1000 x 600: its default place
// where that meets the rules, else beside the start value boxes and the
// other windows as near its default place as may be, shrunk where only that
// keeps a box uncovered, and at the top when nothing else fits.
TEST(ChildPlace, OpensInsideTheClientAreaBesideTheStartValueBoxes)
{
    const QRect client(0, 0, 1000, 600);
    const QRect scrambler(0, 0, 305, 610);
    const QRect scramblerBox(172, 570, 97, 21);
    const QRect descrambler(305, 0, 305, 552);
    const QRect descramblerBox(477, 512, 97, 21);
    const struct {
        const char* name;
        QRect window;
        QSize minimum;
        QList<QRect> others;
        QList<QRect> boxes;
        QRect expected;
    } cases[] = {
        { "the default place kept", QRect(50, 40, 300, 200), QSize(300, 200), {}, {},
            QRect(50, 40, 300, 200) },
        { "pulled inside from beyond the right edge", QRect(900, 0, 300, 200), QSize(300, 200), {}, {},
            QRect(700, 0, 300, 200) },
        { "off a start value box, beside both register windows", QRect(300, 300, 380, 340), QSize(380, 340),
            { scrambler, descrambler }, { scramblerBox, descramblerBox }, QRect(610, 260, 380, 340) },
        { "shrunk above the boxes where beside them is too narrow", QRect(0, 0, 960, 590), QSize(100, 100),
            { scrambler, descrambler }, { scramblerBox, descramblerBox }, QRect(0, 0, 960, 512) },
        { "too tall for the client area: at the top", QRect(0, 40, 305, 610), QSize(305, 610), {}, {},
            QRect(0, 0, 305, 610) },
        { "too tall beside a window: at the top, where it overlaps least", QRect(0, 40, 305, 610),
            QSize(305, 610), { QRect(0, 0, 305, 552) }, {}, QRect(305, 0, 305, 610) },
    };
    for (const auto& c : cases) {
        const QRect place = ChildPlace(client, c.window, c.minimum, c.others, c.boxes);
        EXPECT_EQ(place, c.expected) << c.name << ": " << Shown(place);
    }
}

} // namespace
