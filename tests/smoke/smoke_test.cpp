#include "tests/support/udp_port.h"
#include "tests/support/wait.h"
#include "tests/support/x_session.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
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
    // One arg() fills both %1 marks, so with port 20500 HostPort and ServerPort are both 20500 and
    // the program's peer is itself.
    cfg.write(QStringLiteral("Host=localhost\r\nHostPort=%1\r\nServerPort=%1\r\n").arg(port).toLatin1());
    // Closing flushes the buffered text, so the program finds the whole file when it starts.
    cfg.close();

    QProcess program;
    program.setWorkingDirectory(work.path());
    program.setProcessEnvironment(x.Environment());
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(STREAMLAB_EXECUTABLE), {});
    ASSERT_TRUE(program.waitForStarted());

    unsigned long window = 0;
    // The lambda stores the handle while testing it, so window stays 0 after a timeout. The check
    // does not end the test, because the program must still be stopped below.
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

// For scripts: the key is made into the file, readable by its owner only,
// and its public key is the first line printed, its fingerprint the
// second; no window opens.
TEST(Smoke, NewKeyMakesTheKeyFileAndPrintsItsPublicKey)
{
    QTemporaryDir work;
    QProcess program;
    program.setWorkingDirectory(work.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(environment);
    program.start(
        QStringLiteral(STREAMLAB_EXECUTABLE), { QStringLiteral("--new-key"), QStringLiteral("teacher.key") });
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    const QByteArray printed = program.readAllStandardOutput();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^[0-9A-F]{64}\n.*[0-9A-F]{4}(-[0-9A-F]{4}){3}\n$"))
            .match(QString::fromUtf8(printed))
            .hasMatch())
        << printed.toStdString();
    const QString path = work.filePath(QStringLiteral("teacher.key"));
    EXPECT_EQ(QFileInfo(path).permissions() & QFileDevice::Permissions(0x0077), QFileDevice::Permissions());
    QFile key(path);
    ASSERT_TRUE(key.open(QIODevice::ReadOnly));
    const QByteArray seed = key.readAll();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^[0-9A-F]{64}\r\n$")).match(QString::fromLatin1(seed)).hasMatch());
    EXPECT_NE(seed.left(64), printed.left(64)) << "the file holds the secret seed, not the public key";

    // A second key over a link is refused, even when forced, and the
    // link's target is kept.
    ASSERT_TRUE(QFile::link(path, work.filePath(QStringLiteral("link.key"))));
    program.start(QStringLiteral(STREAMLAB_EXECUTABLE),
        { QStringLiteral("--new-key"), QStringLiteral("link.key"), QStringLiteral("--force") });
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_TRUE(QString::fromLocal8Bit(program.readAllStandardError())
                    .contains(QStringLiteral("символическая ссылка")));
    ASSERT_TRUE(key.seek(0));
    EXPECT_EQ(key.readAll(), seed);
}

} // namespace
