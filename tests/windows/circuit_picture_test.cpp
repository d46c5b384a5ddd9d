#include "windows/circuit_picture.h"

#include <QImage>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QImage Picture(const char* name)
{
    QWidget panel;
    const QLabel* label = CreateCircuitPicture(QString::fromLatin1(name), &panel);
    return label->pixmap().toImage();
}

bool Dark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// Points of the pictures in picture coordinates (the panel's less 24, 24),
// where a wire or an arrowhead must be drawn, or must not.
TEST(CircuitPictureTest, WiresAndArrowsShowWhereTheDataGo)
{
    const QImage scrembler = Picture("scrembler");
    const QImage descrembler = Picture("descrembler");
    ASSERT_EQ(scrembler.size(), QSize(241, 369));
    ASSERT_EQ(descrembler.size(), QSize(241, 369));
    const struct {
        const char* What;
        const QImage& Image;
        QPoint At;
        bool Ink;
    } cases[] = {
        // Input cell 0 of the scrambler (centre x 198, bottom at y 42, its
        // number below at 43..55): the data bit leaves it at its right side.
        { "the data wire leaves cell 0 at its right", scrembler, { 216, 29 }, true },
        { "no wire above the number 0", scrembler, { 198, 44 }, false },
        { "no wire below the number 0", scrembler, { 198, 57 }, false },
        { "the wire runs on to XOR1", scrembler, { 150, 60 }, true },
        // The descrambler's "Ввод" line at y 58.5 ends in an arrowhead
        // (tip at x 123) before XOR1's line-input lamp.
        { "the line input", descrembler, { 60, 58 }, true },
        { "the arrowhead above the line", descrembler, { 118, 56 }, true },
        { "the arrowhead below the line", descrembler, { 118, 61 }, true },
        { "no arrowhead far from the tip", descrembler, { 90, 56 }, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Dark(c.Image, c.At.x(), c.At.y()), c.Ink) << c.What;
}

} // namespace
