#include "common/file_io.h"

#include "common/app_error.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Makes a folder where nothing can be created, also for root (through the
// immutable attribute); false when the machine offers no way to do it.
bool SetFolderLocked(const QString& path, bool locked)
{
    if (geteuid() == 0)
        return QProcess::execute(QStringLiteral("chattr"), { QLatin1String(locked ? "+i" : "-i"), path })
            == 0;
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    return QFile::setPermissions(path, locked ? permissions : permissions | QFileDevice::WriteOwner);
}

TEST(FileIo, AtomicWriteReplacesWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("login.psw"));
    WriteFileAtomic(path, std::string("a\0b", 3));
    EXPECT_EQ(ReadWholeFile(path), std::string("a\0b", 3));
    WriteFileAtomic(path, "c");
    EXPECT_EQ(ReadWholeFile(path), "c");
}

TEST(FileIo, FailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("net.cfg"));
    WriteFileAtomic(path, "old\r\n");
    if (!SetFolderLocked(dir.path(), true))
        GTEST_SKIP() << "cannot lock a folder on this machine";
    bool failed = false;
    try {
        WriteFileAtomic(path, "new\r\n");
    } catch (const TAppError& error) {
        failed = true;
        EXPECT_TRUE(error.Message().startsWith(
            QStringLiteral("Cannot create file \"%1\". ").arg(QDir::toNativeSeparators(path))))
            << error.Message().toStdString();
    }
    SetFolderLocked(dir.path(), false);
    EXPECT_TRUE(failed);
    EXPECT_EQ(ReadWholeFile(path), "old\r\n");
}

// A disk that fills up during the write, played by a limit on the size of
// the files this process may write (the signal it raises is ignored, so
// the write only fails).
TEST(FileIo, WriteThatFailsMidwayKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("login.psw"));
    WriteFileAtomic(path, "old\r\n");

    rlimit previous {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    small.rlim_cur = 4096;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString message;
    try {
        WriteFileAtomic(path, std::string(8192, 'x'));
    } catch (const TAppError& error) {
        message = error.Message();
    }
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(message.toStdString(), "Stream write error");
    EXPECT_EQ(ReadWholeFile(path), "old\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("login.psw") });
}

} // namespace
