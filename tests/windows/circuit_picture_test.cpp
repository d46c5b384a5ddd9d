#include "common/interface_language.h"
#include "windows/circuit_picture.h"

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

constexpr TScremblerKind kAdditive = TScremblerKind::Additive;
constexpr TScremblerKind kSelfSync = TScremblerKind::SelfSynchronising;

TCircuit Circuit(const char* name)
{
    return QLatin1String(name) == QLatin1String("descrembler") ? TCircuit::Descrembler : TCircuit::Scrembler;
}

// The picture in the given interface language.
QImage Picture(
    const char* name, TScremblerKind kind = kAdditive, const char* language = "ru", qreal ratio = 1)
{
    const TInterfaceTranslation translation(QString::fromLatin1(language));
    return CircuitPixmap(Circuit(name), kind, ratio).toImage();
}

bool Dark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// The share of pixels in which two pictures of one size differ clearly.
double Differing(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 48)
                ++differing;
    return double(differing) / (a.width() * a.height());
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

// The register's top cell takes XOR2's output in the additive circuit and
// the cipher bit in the self-synchronising one: XOR1's output at the
// scrambler, the line input at the descrambler.
TEST(CircuitPictureTest, TheSelfSynchronisingCircuitFeedsTheRegisterWithTheCipherBits)
{
    const struct {
        const char* What;
        const char* Name;
        QPoint At;
        bool AdditiveInk;
    } cases[] = {
        // Scrambler: XOR2's output wire at x 44 branches right into the
        // top cell (y 161.5, left edge 142); XOR1's output at y 109.5
        // drops at x 155 into the cell's top edge (148.5).
        { "XOR2's output into the top cell", "scrembler", { 100, 161 }, true },
        { "XOR1's output down to the top cell", "scrembler", { 155, 128 }, false },
        // Descrambler: XOR2's output at x 103.5 branches left into the top
        // cell (y 118.5, right edge 64); the line at y 58.5 drops at x 51
        // into the cell's top edge (105.5).
        { "XOR2's output into the top cell", "descrembler", { 85, 118 }, true },
        { "the line input down to the top cell", "descrembler", { 51, 82 }, false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Dark(Picture(c.Name, kAdditive), c.At.x(), c.At.y()), c.AdditiveInk)
            << c.Name << ": " << c.What;
        EXPECT_EQ(Dark(Picture(c.Name, kSelfSync), c.At.x(), c.At.y()), !c.AdditiveInk)
            << c.Name << ": " << c.What;
    }
}

// The captions are drawn in the interface language; the circuits are the same.
TEST(CircuitPictureTest, TheCaptionsFollowTheInterfaceLanguage)
{
    for (const char* name : { "scrembler", "descrembler" })
        for (const TScremblerKind kind : { kAdditive, kSelfSync }) {
            const QImage russian = Picture(name, kind, "ru");
            const QImage english = Picture(name, kind, "en");
            const double differing = Differing(russian, english);
            EXPECT_GT(differing, 0.0005) << name;
            EXPECT_LT(differing, 0.03) << name;
        }

    for (const char* language : { "en", "ru" }) {
        const TInterfaceTranslation translation(QString::fromLatin1(language));
        QWidget panel;
        const TCircuitPicture* picture = CreateCircuitPicture(QStringLiteral("scrembler"), &panel);
        EXPECT_EQ(picture->pixmap().toImage(), Picture("scrembler", kAdditive, language)) << language;
    }
}

TEST(CircuitPictureTest, AWindowShowsTheKindItIsSetTo)
{
    QWidget panel;
    TCircuitPicture* picture = CreateCircuitPicture(QStringLiteral("descrembler"), &panel);
    EXPECT_EQ(picture->objectName(), QStringLiteral("Image1"));
    EXPECT_EQ(picture->geometry(), QRect(24, 24, 241, 369));
    EXPECT_EQ(picture->pixmap().toImage(), Picture("descrembler", kAdditive));
    picture->SetKind(kSelfSync);
    EXPECT_EQ(picture->pixmap().toImage(), Picture("descrembler", kSelfSync));
    picture->SetKind(kAdditive);
    EXPECT_EQ(picture->pixmap().toImage(), Picture("descrembler", kAdditive));
}

// Rendered for two device pixels per pixel, the picture has twice the
// pixels in each direction and detail of its own, not the 1x render
// enlarged; made smaller again it is the 1x picture.
TEST(CircuitPictureTest, AtRatioTwoThePixelsComeFromTheDrawingItself)
{
    for (const char* name : { "scrembler", "descrembler" }) {
        const QImage one = Picture(name);
        const QPixmap twoPixmap = CircuitPixmap(Circuit(name), kAdditive, 2);
        EXPECT_EQ(twoPixmap.devicePixelRatio(), 2.0);
        const QImage two = twoPixmap.toImage();
        ASSERT_EQ(two.size(), QSize(482, 738));
        const QImage enlarged = one.scaled(two.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        EXPECT_GT(Differing(two, enlarged), 0.01) << name;
        const QImage reduced = two.scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_LT(Differing(reduced, one), 0.01) << name;
    }
    // Any other ratio, a projector's 1.5 or 3, gets pixels of its own too.
    const struct {
        qreal Ratio;
        QSize Pixels;
    } ratios[] = { { 1.25, { 301, 461 } }, { 1.5, { 362, 554 } }, { 3, { 723, 1107 } } };
    for (const auto& r : ratios) {
        const TInterfaceTranslation english(QStringLiteral("en"));
        const QPixmap pixmap = CircuitPixmap(TCircuit::Scrembler, kSelfSync, r.Ratio);
        EXPECT_EQ(pixmap.devicePixelRatio(), r.Ratio);
        EXPECT_EQ(pixmap.size(), r.Pixels) << r.Ratio;
        EXPECT_NEAR(pixmap.deviceIndependentSize().width(), 241, 0.5) << r.Ratio;
        EXPECT_NEAR(pixmap.deviceIndependentSize().height(), 369, 0.5) << r.Ratio;
    }
}

// In a process started at scale 2 (QT_SCALE_FACTOR=2, as a projector's
// --scale sets it), a window's picture is rendered for ratio 2.
TEST(CircuitPictureTest, AtScaleTwoTheWindowsPictureIsDrawnForIt)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_filter=CircuitPictureAtScale.*"),
            QStringLiteral("--gtest_also_run_disabled_tests") });
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

// Run by the test above in its own process.
TEST(CircuitPictureAtScale, DISABLED_TheShownPictureIsRenderedForTheScreen)
{
    ASSERT_EQ(qgetenv("QT_SCALE_FACTOR"), "2");
    QWidget panel;
    panel.resize(297, 400);
    TCircuitPicture* picture = CreateCircuitPicture(QStringLiteral("scrembler"), &panel);
    panel.show();
    EXPECT_EQ(picture->devicePixelRatioF(), 2.0);
    const QPixmap shown = picture->pixmap();
    EXPECT_EQ(shown.devicePixelRatio(), 2.0);
    EXPECT_EQ(shown.size(), QSize(482, 738));
    EXPECT_EQ(shown.toImage(), CircuitPixmap(TCircuit::Scrembler, kAdditive, 2).toImage());
    // Its picture, shown, is what the window's 482 × 738 device pixels hold.
    const QImage grabbed = picture->grab().toImage();
    EXPECT_EQ(grabbed.size(), QSize(482, 738));
}

} // namespace
