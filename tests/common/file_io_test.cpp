#include "common/file_io.h"

#include "common/app_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes a folder or a file that nothing can change, also for root (through
// the immutable attribute); false when the machine offers no way to do it.
bool SetLocked(const QString& path, bool locked)
{
    if (geteuid() == 0)
        return QProcess::execute(QStringLiteral("chattr"), { QLatin1String(locked ? "+i" : "-i"), path })
            == 0;
    const auto permissions
        = QFileInfo(path).isDir() ? QFileDevice::ReadOwner | QFileDevice::ExeOwner : QFileDevice::ReadOwner;
    return QFile::setPermissions(path, locked ? permissions : permissions | QFileDevice::WriteOwner);
}

ino_t Inode(const QString& path)
{
    struct stat status { };
    return stat(path.toLocal8Bit().constData(), &status) == 0 ? status.st_ino : 0;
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
    if (!SetLocked(path, true) || !SetLocked(dir.path(), true))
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
    SetLocked(dir.path(), false);
    SetLocked(path, false);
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

    EXPECT_EQ(message,
        QStringLiteral("Stream write error.\nThe file \"%1\" could not be written: File too large")
            .arg(QDir::toNativeSeparators(path)));
    EXPECT_EQ(ReadWholeFile(path), "old\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("login.psw") });
}

// A classroom folder prepared read-only, with the files the program rewrites
// left writable: no temporary file can be made next to them, so the file
// is rewritten in place. Run as an unprivileged user in a second process,
// since root ignores the folder's permissions.
TEST(FileIo, ReadOnlyFolderRewritesAWritableFileInPlace)
{
    struct TCase {
        const char* name;
        bool folderWritable;
        bool fileWritable;
        bool written;
        bool sameFile; // rewritten in place rather than replaced
    };
    const TCase cases[] = {
        { "writable folder: atomic replace", true, true, true, false },
        { "read-only folder, writable file: in place", false, true, true, true },
        { "read-only folder, read-only file: refused", false, false, false, true },
    };
    constexpr uid_t kNobody = 65534;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(QFile::setPermissions(dir.path(),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ExeGroup
                | QFileDevice::ExeOther));
        const QString folder = dir.filePath(QStringLiteral("class"));
        const QString path = folder + QStringLiteral("/net.cfg");
        ASSERT_TRUE(QDir().mkdir(folder));
        WriteFileAtomic(path, "Host=old\r\n");
        const auto fileMode = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther
            | (c.fileWritable ? QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther
                              : QFileDevice::Permissions());
        const auto folderMode = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
            | QFileDevice::ExeOther
            | (c.folderWritable ? QFileDevice::WriteOwner : QFileDevice::Permissions());
        ASSERT_TRUE(QFile::setPermissions(path, fileMode));
        const bool root = geteuid() == 0;
        // As root the folder is handed to the unprivileged user who writes.
        if (root) {
            ASSERT_EQ(chown(folder.toLocal8Bit().constData(), kNobody, kNobody), 0);
        }
        ASSERT_TRUE(QFile::setPermissions(folder, folderMode));
        const ino_t before = Inode(path);

        QProcess child;
        if (root) {
            child.setChildProcessModifier([] {
                if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
                    _exit(99);
            });
        }
        child.start(QStringLiteral(WRITE_FILE_CHILD), { path, QStringLiteral("Host=new\r\n") });
        ASSERT_TRUE(child.waitForFinished(30000));
        const QString errors = QString::fromUtf8(child.readAllStandardError());

        EXPECT_EQ(child.exitCode(), c.written ? 0 : 1) << errors.toStdString();
        EXPECT_EQ(ReadWholeFile(path), c.written ? "Host=new\r\n" : "Host=old\r\n");
        EXPECT_EQ(Inode(path) == before, c.sameFile);
        // Owner, group and others: the bits that do not depend on who asks.
        EXPECT_EQ(QFileInfo(path).permissions() & QFileDevice::Permissions(0x7077), fileMode);
        if (!c.written) {
            EXPECT_TRUE(errors.startsWith(
                QStringLiteral("Cannot create file \"%1\". ").arg(QDir::toNativeSeparators(path))))
                << errors.toStdString();
        }
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList { QStringLiteral("net.cfg") });
        QFile::setPermissions(folder, folderMode | QFileDevice::WriteOwner);
    }
}

} // namespace
