#include "tests/support/udp_port.h"
#include "tests/support/wait.h"
#include "tests/support/x_session.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>

namespace {

const QString kProgram = QStringLiteral(STREAMLAB_EXECUTABLE);

struct TRun {
    int exitStatus = -1;
    QString output;
    QString error;
};

// The program started from a terminal that has no display: if it tried to
// open a window, Qt would abort for want of one.
TRun RunWithoutDisplay(const QStringList& arguments, const QString& folder)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder);
    program.start(kProgram, arguments);
    if (!program.waitForFinished(60000))
        return {};
    return { program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
        QString::fromLocal8Bit(program.readAllStandardOutput()),
        QString::fromLocal8Bit(program.readAllStandardError()) };
}

struct TTerminalCase {
    const char* name;
    QStringList arguments;
    int exitStatus;
    const char* output; // contained in standard output
    const char* error; // contained in standard error
};

void PrintTo(const TTerminalCase& c, std::ostream* out)
{
    *out << c.name;
}

class FromTerminal : public ::testing::TestWithParam<TTerminalCase> { };

TEST_P(FromTerminal, AnswersWithoutAWindowAndTouchesNoFile)
{
    const TTerminalCase& c = GetParam();
    QTemporaryDir folder;
    const TRun run = RunWithoutDisplay(c.arguments, folder.path());
    EXPECT_EQ(run.exitStatus, c.exitStatus) << run.error.toStdString();
    EXPECT_TRUE(run.output.contains(QString::fromUtf8(c.output))) << run.output.toStdString();
    EXPECT_TRUE(run.error.contains(QString::fromUtf8(c.error))) << run.error.toStdString();
    EXPECT_TRUE(QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

INSTANTIATE_TEST_SUITE_P(Options, FromTerminal,
    ::testing::Values(TTerminalCase { "help", { QStringLiteral("--help") }, 0, "--dir <папка>", "" },
        TTerminalCase {
            "version", { QStringLiteral("--version") }, 0, "streamlab " STREAMLAB_VERSION "\n", "" },
        TTerminalCase { "unknown_option", { QStringLiteral("--bogus") }, 2, "",
            "streamlab: Неизвестный параметр «bogus».\nСправка: streamlab --help\n" },
        TTerminalCase { "missing_folder", { QStringLiteral("--dir"), QStringLiteral("нет/такой") }, 2, "",
            "нет/такой\" не найдена.\n" }),
    [](const auto& row) { return std::string(row.param.name); });

// The command of the installed menu entry, as a launcher runs it: the
// Exec line split at blanks, the program found as the one just built.
QStringList MenuCommand()
{
    QFile entry(QStringLiteral(STREAMLAB_DESKTOP_ENTRY));
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    for (const QString& line : QString::fromUtf8(entry.readAll()).split(u'\n'))
        if (line.startsWith(QStringLiteral("Exec=")))
            return line.mid(5).split(u' ', Qt::SkipEmptyParts);
    return {};
}

// Every file under folder with what it holds and when it was last written.
QMap<QString, QString> Snapshot(const QString& folder)
{
    QMap<QString, QString> files;
    QDirIterator it(
        folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        files.insert(path,
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())
                + QFileInfo(path).lastModified().toString(Qt::ISODateWithMs));
    }
    return files;
}

// One start from the menu in home on the X server: the window opens and
// closes cleanly. A copy of the program already holding port 7705 here
// makes the start report it in a box captioned "Streamlab", which is
// closed; otherwise no such box may show and the service holds the port.
void StartFromMenuAndClose(const TXSession& x, const QString& home)
{
    const QStringList command = MenuCommand();
    ASSERT_FALSE(command.isEmpty()) << "no Exec line in the desktop entry";
    ASSERT_EQ(command.first(), QStringLiteral("streamlab"));
    const bool portTaken = UdpPortInUse(7705);

    QProcess program;
    program.setWorkingDirectory(QStringLiteral("/"));
    QProcessEnvironment environment = x.Environment();
    environment.insert(QStringLiteral("HOME"), home);
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(kProgram, command.mid(1));
    ASSERT_TRUE(program.waitForStarted());

    unsigned long window = 0;
    bool errorShown = false;
    EXPECT_TRUE(WaitWithoutEventLoop(
        [&] {
            if (const unsigned long box = x.FindWindow(QStringLiteral("Streamlab"))) {
                errorShown = true;
                x.CloseWindow(box);
            }
            return (window = x.FindWindow(QStringLiteral("Метод потоковой шифрации"))) != 0;
        },
        60000))
        << "no main window";
    if (portTaken)
        std::cout << "Port 7705 was taken here: the start reported it, as it should.\n";
    else {
        EXPECT_FALSE(errorShown) << "the start reported an error";
        EXPECT_TRUE(UdpPortInUse(7705)) << "the service does not hold port 7705";
    }

    if (window)
        x.CloseWindow(window);
    else
        program.terminate();
    ASSERT_TRUE(program.waitForFinished(30000)) << "the program did not end after its window was closed";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

TEST(FromMenu, FirstStartMakesTheFolderAndTheSecondChangesNothing)
{
    TXSession x;
    ASSERT_TRUE(x.IsRunning()) << "Xvfb did not start";
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("Streamlab"));

    StartFromMenuAndClose(x, home.path());
    QFile cfg(folder + QStringLiteral("/net.cfg"));
    ASSERT_TRUE(cfg.open(QIODevice::ReadOnly)) << "no ~/Streamlab/net.cfg after the first start";
    EXPECT_EQ(cfg.readAll(), "Host=localhost\r\nHostPort=7705\r\nServerPort=7705\r\n");
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/ПРОЧТИ.txt")));
    const QMap<QString, QString> first = Snapshot(home.path());

    StartFromMenuAndClose(x, home.path());
    EXPECT_EQ(Snapshot(home.path()), first);
}

} // namespace
