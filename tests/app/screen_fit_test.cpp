#include "tests/support/udp_port.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// What the probe printed: each part's rectangle on the screen.
using TRects = QMap<QString, QRect>;

// Runs the probe on an offscreen screen of that size in a folder with a
// user and network settings of its own, triggering actions in order; at
// the toolkit's scale where one is given (the screen's size stays in
// device pixels, what the probe prints is in scaled ones).
TRects Probe(QSize screen, const QStringList& actions, double scale = 1)
{
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QStringLiteral(R"({"screens": [{"name": "probe", "x": 0, "y": 0, "width": %1, "height": %2,
        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(screen.width())
                   .arg(screen.height())
                   .toUtf8());
    file.close();
    const int port = FreeUdpPort();
    QFile net(folder.filePath(QStringLiteral("net.cfg")));
    if (!net.open(QIODevice::WriteOnly))
        return {};
    net.write(QStringLiteral("Host=127.0.0.1\r\nHostPort=%1\r\nServerPort=%1\r\n").arg(port).toLatin1());
    net.close();

    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    if (scale != 1)
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    probe.setProcessEnvironment(environment);
    probe.setWorkingDirectory(folder.path());
    probe.start(QStringLiteral(STREAMLAB_SCREEN_PROBE), actions);
    if (!probe.waitForFinished(60000) || probe.exitCode() != 0) {
        ADD_FAILURE() << probe.readAllStandardError().toStdString();
        return {};
    }
    TRects rects;
    for (const QString& line : QString::fromLatin1(probe.readAllStandardOutput()).split(u'\n')) {
        const QStringList words = line.split(u' ');
        if (words.size() == 5)
            rects.insert(
                words[0], QRect(words[1].toInt(), words[2].toInt(), words[3].toInt(), words[4].toInt()));
    }
    return rects;
}

std::string Shown(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height())
        .toStdString();
}

struct TScreenCase {
    const char* name;
    QSize screen;
};

// GoogleTest finds this function by its name and parameter type; without it a failing case would
// be printed as raw bytes.
void PrintTo(const TScreenCase& c, std::ostream* out)
{
    *out << c.name;
}

class SmallScreens : public ::testing::TestWithParam<TScreenCase> { };

// Classroom projectors and school laptops: the main window, the
// scrambler's start value box, the log's tab and the labs all show, and the
// labs leave both start value boxes uncovered.
TEST_P(SmallScreens, EveryPartALessonNeedsLiesOnTheScreen)
{
    const TScreenCase& c = GetParam();
    const TRects rects = Probe(c.screen,
        { QStringLiteral("AScrembler"), QStringLiteral("ADeScrembler"), QStringLiteral("ALIS"),
            QStringLiteral("AChannel"), QStringLiteral("ACryptanalysis") });
    const QRect screen(QPoint(0, 0), c.screen);
    // Makes sure the probe really ran on the requested screen, or everything below would be
    // measured against the wrong one.
    ASSERT_EQ(rects.value(QStringLiteral("screen")), screen);
    for (const char* part : { "main", "client", "scrembler_start", "descrembler_start", "log_tab" }) {
        ASSERT_TRUE(rects.contains(QString::fromLatin1(part))) << part;
        EXPECT_TRUE(screen.contains(rects.value(QString::fromLatin1(part))))
            << part << " at " << Shown(rects.value(QString::fromLatin1(part)));
    }
    const QRect client = rects.value(QStringLiteral("client"));
    for (const char* window : { "scrembler_start", "descrembler_start", "channel", "cryptanalysis" })
        EXPECT_TRUE(client.contains(rects.value(QString::fromLatin1(window))))
            << window << " at " << Shown(rects.value(QString::fromLatin1(window))) << " outside "
            << Shown(client);
    // A null rectangle intersects nothing and would pass here. It cannot pass unnoticed, because
    // the client.contains() checks above fail for a missing lab or box.
    for (const char* lab : { "channel", "cryptanalysis" })
        for (const char* box : { "scrembler_start", "descrembler_start" })
            EXPECT_FALSE(
                rects.value(QString::fromLatin1(lab)).intersects(rects.value(QString::fromLatin1(box))))
                << lab << " covers " << box;
}

// The name becomes part of the test's name, where GoogleTest accepts letters, digits and
// underscores, so a name such as "1024 x 768" would not do.
INSTANTIATE_TEST_SUITE_P(Screens, SmallScreens,
    ::testing::Values(
        TScreenCase { "1024x768", QSize(1024, 768) }, TScreenCase { "1366x768", QSize(1366, 768) }),
    [](const auto& row) { return std::string(row.param.name); });

struct TLabScreenCase {
    const char* name;
    QSize screen;
    bool scrollsDown; // whether the screen leaves room only with vertical scrolling
    const char* language = "ru";
};

void PrintTo(const TLabScreenCase& c, std::ostream* out)
{
    *out << c.name;
}

class LabWindows : public ::testing::TestWithParam<TLabScreenCase> { };

// With both register windows open, the labs open where a user works with
// them at once: every button and field of "Канал", "Криптоанализ",
// "Практикум", "Регистр", "Комбинатор" (each tab: a window opened on its
// first tab may not be too short for another) and "Класс" lies inside its
// window as it opened, nothing scrolls
// sideways, and only the smallest screen may scroll down to some; in
// either language.
TEST_P(LabWindows, OpenWithEveryControlInView)
{
    const TLabScreenCase& c = GetParam();
    // Each pair of labs opened beside the register windows, and the views
    // (window and tab) it shows.
    const struct {
        QStringList Actions;
        QStringList Views;
    } runs[] = {
        { { QStringLiteral("AChannel"), QStringLiteral("ACryptanalysis") },
            { QStringLiteral("channel/0"), QStringLiteral("cryptanalysis/0"),
                QStringLiteral("cryptanalysis/1"), QStringLiteral("cryptanalysis/2") } },
        { { QStringLiteral("APracticum"), QStringLiteral("AClass") },
            { QStringLiteral("practicum/0"), QStringLiteral("practicum/1"), QStringLiteral("class/0") } },
        { { QStringLiteral("ARegisterDesigner") },
            { QStringLiteral("register/0"), QStringLiteral("register/1"), QStringLiteral("register/2") } },
        { { QStringLiteral("ACombiner") }, { QStringLiteral("combiner/0"), QStringLiteral("combiner/1") } },
    };
    for (const auto& run : runs) {
        const TRects rects = Probe(c.screen,
            QStringList { QStringLiteral("--lang=") + QString::fromLatin1(c.language),
                QStringLiteral("AScrembler"), QStringLiteral("ADeScrembler") }
                + run.Actions);
        EXPECT_TRUE(QRect(QPoint(0, 0), c.screen).contains(rects.value(QStringLiteral("main"))))
            << Shown(rects.value(QStringLiteral("main")));
        for (const QString& view : run.Views) {
            const QRect viewport = rects.value(view + QStringLiteral("/viewport"));
            const QRect scroll = rects.value(view + QStringLiteral("/scroll"));
            ASSERT_FALSE(viewport.isEmpty()) << view.toStdString();
            EXPECT_EQ(scroll.width(), 0) << view.toStdString() << " scrolls sideways";
            if (!c.scrollsDown) {
                EXPECT_EQ(scroll.height(), 0) << view.toStdString() << " scrolls down";
            }
            int controls = 0;
            for (auto it = rects.begin(); it != rects.end(); ++it) {
                if (!it.key().startsWith(view + u'/') || it.key().endsWith(QStringLiteral("/viewport"))
                    || it.key().endsWith(QStringLiteral("/scroll")))
                    continue;
                ++controls;
                const QRect control = it.value();
                const bool inView = c.scrollsDown
                    ? control.left() >= viewport.left() && control.right() <= viewport.right()
                    : viewport.contains(control);
                EXPECT_TRUE(inView) << it.key().toStdString() << " at " << Shown(control) << " outside "
                                    << Shown(viewport);
            }
            EXPECT_GE(controls, 2) << view.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LabWindows,
    ::testing::Values(TLabScreenCase { "1920x1080", QSize(1920, 1080), false },
        TLabScreenCase { "1366x768", QSize(1366, 768), false },
        TLabScreenCase { "1024x768", QSize(1024, 768), true },
        TLabScreenCase { "1920x1080_en", QSize(1920, 1080), false, "en" },
        TLabScreenCase { "1366x768_en", QSize(1366, 768), false, "en" },
        TLabScreenCase { "1024x768_en", QSize(1024, 768), true, "en" }),
    [](const auto& row) { return std::string(row.param.name); });

// "Расположить для урока" maximises the main window and puts every open
// window of the lesson side by side: none covers another, each lies inside
// the client area, and the labs scroll no control sideways; on the smaller
// screen they may scroll down.
class LessonLayoutScreens : public LabWindows { };

TEST_P(LessonLayoutScreens, LeaveNoTwoWindowsOverlapping)
{
    const TLabScreenCase& c = GetParam();
    const TRects rects = Probe(c.screen,
        { QStringLiteral("AScrembler"), QStringLiteral("ADeScrembler"), QStringLiteral("ACryptanalysis"),
            QStringLiteral("AChannel"), QStringLiteral("AArrangeLesson") });
    EXPECT_EQ(rects.value(QStringLiteral("maximised")).x(), 1);
    EXPECT_EQ(rects.value(QStringLiteral("stacked")).x(), 0);
    const QStringList windows = { QStringLiteral("scrembler"), QStringLiteral("descrembler"),
        QStringLiteral("channel"), QStringLiteral("cryptanalysis") };
    const QRect client = rects.value(QStringLiteral("client"));
    for (const QString& window : windows) {
        ASSERT_TRUE(rects.contains(window)) << window.toStdString();
        EXPECT_TRUE(client.contains(rects.value(window))) << window.toStdString();
    }
    for (qsizetype i = 0; i < windows.size(); ++i)
        for (qsizetype j = i + 1; j < windows.size(); ++j)
            EXPECT_FALSE(rects.value(windows[i]).intersects(rects.value(windows[j])))
                << windows[i].toStdString() << " " << Shown(rects.value(windows[i])) << " and "
                << windows[j].toStdString() << " " << Shown(rects.value(windows[j]));
    for (const char* view : { "channel/0", "cryptanalysis/0", "cryptanalysis/1", "cryptanalysis/2" })
        EXPECT_EQ(rects.value(QString::fromLatin1(view) + QStringLiteral("/scroll")).width(), 0) << view;
}

INSTANTIATE_TEST_SUITE_P(Screens, LessonLayoutScreens,
    ::testing::Values(TLabScreenCase { "1920x1080", QSize(1920, 1080), false },
        TLabScreenCase { "1366x768", QSize(1366, 768), true }),
    [](const auto& row) { return std::string(row.param.name); });

// On a wide screen the chat and the my-cipher window find room beside the
// labs too; on a small one the windows without room lie over the others,
// and the status bar says which.
TEST(LessonLayout, EveryWindowFindsRoomOrIsNamedAsStacked)
{
    const QStringList actions = { QStringLiteral("AScrembler"), QStringLiteral("ADeScrembler"),
        QStringLiteral("AChat"), QStringLiteral("AMyCrypt"), QStringLiteral("AChannel"),
        QStringLiteral("ACryptanalysis"), QStringLiteral("AArrangeLesson") };
    const TRects wide = Probe(QSize(1920, 1080), actions);
    EXPECT_EQ(wide.value(QStringLiteral("stacked")).x(), 0);
    const QStringList windows
        = { QStringLiteral("scrembler"), QStringLiteral("descrembler"), QStringLiteral("chat"),
              QStringLiteral("mycrypt"), QStringLiteral("channel"), QStringLiteral("cryptanalysis") };
    for (qsizetype i = 0; i < windows.size(); ++i)
        for (qsizetype j = i + 1; j < windows.size(); ++j)
            EXPECT_FALSE(wide.value(windows[i]).intersects(wide.value(windows[j])))
                << windows[i].toStdString() << " " << Shown(wide.value(windows[i])) << " and "
                << windows[j].toStdString() << " " << Shown(wide.value(windows[j]));

    const TRects small = Probe(QSize(1024, 768), actions);
    EXPECT_EQ(small.value(QStringLiteral("stacked")).x(), 1);
    EXPECT_FALSE(
        small.value(QStringLiteral("scrembler")).intersects(small.value(QStringLiteral("descrembler"))));
}

// Where the screen has room, the main window grows to hold a lab opened
// beside the register windows, and stays on the screen.
TEST(LargeScreen, TheMainWindowGrowsToHoldTheLabs)
{
    const TRects rects = Probe(QSize(1920, 1080),
        { QStringLiteral("AScrembler"), QStringLiteral("ADeScrembler"), QStringLiteral("AChannel") });
    const QRect client = rects.value(QStringLiteral("client"));
    const QRect channel = rects.value(QStringLiteral("channel"));
    EXPECT_GT(rects.value(QStringLiteral("main")).width(), 1085)
        << Shown(rects.value(QStringLiteral("main")));
    EXPECT_TRUE(client.contains(channel)) << Shown(channel) << " outside " << Shown(client);
    for (const char* other : { "scrembler", "descrembler" })
        EXPECT_FALSE(channel.intersects(rects.value(QString::fromLatin1(other)))) << other;
}

// On a large screen at a projector's scale, "Канал" opens beside the
// register windows as wide in either language: the main window grows to
// hold it, and its tape shows the last bytes whole, so the window is not
// narrowed to the shortest captions.
TEST(LargeScreen, AtAProjectorScaleTheChannelOpensWithItsTapeInViewInEitherLanguage)
{
    QMap<QString, int> widths;
    for (const char* language : { "ru", "en" }) {
        const TRects rects = Probe(QSize(1920, 1080),
            { QStringLiteral("--lang=") + QString::fromLatin1(language), QStringLiteral("AScrembler"),
                QStringLiteral("ADeScrembler"), QStringLiteral("AChannel") },
            1.5);
        const QRect screen = rects.value(QStringLiteral("screen"));
        const QRect client = rects.value(QStringLiteral("client"));
        const QRect channel = rects.value(QStringLiteral("channel"));
        EXPECT_TRUE(screen.contains(rects.value(QStringLiteral("main"))))
            << language << " " << Shown(rects.value(QStringLiteral("main")));
        EXPECT_TRUE(client.contains(channel)) << language << " " << Shown(channel) << " outside " << Shown(client);
        for (const char* other : { "scrembler", "descrembler" })
            EXPECT_FALSE(channel.intersects(rects.value(QString::fromLatin1(other)))) << language << " " << other;
        EXPECT_EQ(rects.value(QStringLiteral("channel/0/scroll")), QRect()) << language;
        // Four bytes of 13-pixel cells with their gaps.
        EXPECT_GE(rects.value(QStringLiteral("channel/0/ScrollBox_tape")).width(), 4 * (8 * 13 + 7))
            << language;
        widths.insert(QString::fromLatin1(language), channel.width());
    }
    EXPECT_EQ(widths.value(QStringLiteral("en")), widths.value(QStringLiteral("ru")));
}

// Where the screen holds it, the main window opens at its own place, 1081
// wide, no lower than its usual 653.
TEST(LargeScreen, TheMainWindowKeepsItsPlaceAndSize)
{
    // No actions are passed, so the window is measured as it opens, with no child window or log.
    const TRects rects = Probe(QSize(1400, 1000), {});
    const QRect main = rects.value(QStringLiteral("main"));
    EXPECT_EQ(rects.value(QStringLiteral("maximised")).x(), 0);
    EXPECT_EQ(main.topLeft(), QPoint(192, 115)) << Shown(main);
    EXPECT_GE(main.height(), 653) << Shown(main);
}

} // namespace
