#include "tests/support/udp_port.h"
#include "tests/support/wait.h"
#include "tests/support/x_session.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kCaption = QStringLiteral("Метод потоковой шифрации");

TEST(Smoke, MainWindowOpensServesItsPortAndClosesCleanly)
{
    TXSession x;
    ASSERT_TRUE(x.IsRunning()) << "Xvfb did not start";

    QTemporaryDir work;
    const int port = FreeUdpPort();
    QFile cfg(work.filePath(QStringLiteral("net.cfg")));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    cfg.write(QStringLiteral("Host=localhost\r\nHostPort=%1\r\nServerPort=%1\r\n").arg(port).toLatin1());
    cfg.close();

    QProcess program;
    program.setWorkingDirectory(work.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), x.DisplayName());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(STREAMLAB_EXECUTABLE), {});
    ASSERT_TRUE(program.waitForStarted());

    unsigned long window = 0;
    EXPECT_TRUE(WaitWithoutEventLoop([&] { return (window = x.FindWindow(kCaption)) != 0; }, 60000))
        << "no window captioned " << kCaption.toStdString();
    EXPECT_TRUE(UdpPortInUse(port)) << "the receiving service does not hold port " << port;

    if (window)
        x.CloseWindow(window);
    else
        program.terminate();
    ASSERT_TRUE(program.waitForFinished(30000)) << "the program did not end after its window was closed";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_FALSE(UdpPortInUse(port)) << "the port stays bound after exit";
}

} // namespace
