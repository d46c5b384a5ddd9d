#include "tests/support/udp_port.h"
#include "tests/support/wait.h"
#include "tests/support/x_session.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

namespace {

const QString kCaption = QStringLiteral("Метод потоковой шифрации");

struct TScreenCase {
    const char* name;
    QSize screen;
    QStringList arguments;
    double scale; // what --scale or the desktop's text asks for, 1 without either
    bool partGeometry; // opens at 192, 115, 1081 wide
    int desktopFontPoints = 0; // the desktop's text, 0 for the toolkit's own
};

void PrintTo(const TScreenCase& c, std::ostream* out)
{
    *out << c.name;
}

class ScreenStart : public ::testing::TestWithParam<TScreenCase> { };

// The program on a real X screen: it fits the screen it finds, keeps its
// own place where that screen holds it, and --scale, or a desktop set to
// large text, enlarges it by the factor asked for.
TEST_P(ScreenStart, TheMainWindowFitsTheScreenAtItsScale)
{
    const TScreenCase& c = GetParam();
    TXSession x(c.screen);
    ASSERT_TRUE(x.IsRunning()) << "Xvfb did not start";
    QTemporaryDir work;
    QFile cfg(work.filePath(QStringLiteral("net.cfg")));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    cfg.write(
        QStringLiteral("Host=localhost\r\nHostPort=%1\r\nServerPort=%1\r\n").arg(FreeUdpPort()).toLatin1());
    cfg.close();

    QProcess program;
    program.setWorkingDirectory(work.path());
    QProcessEnvironment environment = x.Environment();
    environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
    if (c.desktopFontPoints) {
        // A desktop whose settings the toolkit reads itself: KDE's file.
        QFile settings(work.filePath(QStringLiteral("kdeglobals")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(QStringLiteral("[General]\nfont=Sans Serif,%1,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\n")
                           .arg(c.desktopFontPoints)
                           .toLatin1());
        settings.close();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), work.path());
        environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
        environment.insert(QStringLiteral("KDE_SESSION_VERSION"), QStringLiteral("5"));
    }
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(STREAMLAB_EXECUTABLE), c.arguments);
    ASSERT_TRUE(program.waitForStarted());

    unsigned long window = 0;
    EXPECT_TRUE(WaitWithoutEventLoop([&] { return (window = x.FindWindow(kCaption)) != 0; }, 60000));
    if (window) {
        const QRect geometry = x.Geometry(window);
        EXPECT_TRUE(QRect(QPoint(0, 0), c.screen).contains(geometry))
            << geometry.x() << "," << geometry.y() << " " << geometry.width() << "x" << geometry.height();
        if (c.partGeometry) {
            EXPECT_NEAR(geometry.x(), 192 * c.scale, 1);
            EXPECT_NEAR(geometry.y(), 115 * c.scale, 1);
            EXPECT_NEAR(geometry.width(), 1081 * c.scale, 1);
            EXPECT_GE(geometry.height(), std::floor(653 * c.scale));
        } else {
            EXPECT_NEAR(geometry.width(), 1081 * c.scale, 1);
        }
        x.CloseWindow(window);
    } else {
        program.terminate();
    }
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenStart,
    ::testing::Values(TScreenCase { "large", QSize(1600, 1000), {}, 1, true },
        TScreenCase { "laptop_1366x768", QSize(1366, 768), {}, 1, false },
        TScreenCase { "projector_scale_1_5", QSize(1920, 1080),
            { QStringLiteral("--scale"), QStringLiteral("1.5") }, 1.5, false },
        TScreenCase { "large_projector_scale_1_25", QSize(2560, 1440),
            { QStringLiteral("--scale"), QStringLiteral("1.25") }, 1.25, true },
        TScreenCase { "desktop_text_11pt", QSize(1600, 1000), {}, 1, true, 11 },
        TScreenCase { "desktop_text_16pt", QSize(2560, 1440), {}, 16.0 / 11, true, 16 },
        TScreenCase { "desktop_text_16pt_scale_1_25", QSize(2560, 1440),
            { QStringLiteral("--scale"), QStringLiteral("1.25") }, 1.25, true, 16 }),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
