#include "common/file_io.h"

#include "common/app_error.h"
#include "tests/support/hostile_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <grp.h>
#include <gtest/gtest.h>
#include <iostream>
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

constexpr uid_t kNobody = 65534;
constexpr const char* kChildCannotRun
    = "skipped: the writing child could not be started as user 65534 from the test's temporary folder: ";

// A classroom folder prepared read-only, with the files the program rewrites
// left writable: no temporary file can be made next to them, so the file
// is rewritten in place. Made here with net.cfg holding "Host=old\r\n";
// as root the folder is handed to the unprivileged user who writes.
struct TClassFolder {
    TClassFolder(bool folderWritable, QFileDevice::Permissions fileMode)
        : folder(dir.filePath(QStringLiteral("class")))
        , path(folder + QStringLiteral("/net.cfg"))
        , child(dir.filePath(QStringLiteral("write_file_child")))
        , folderMode(QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
              | QFileDevice::ExeOther
              | (folderWritable ? QFileDevice::WriteOwner : QFileDevice::Permissions()))
    {
        EXPECT_TRUE(QFile::setPermissions(dir.path(),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ExeGroup
                | QFileDevice::ExeOther));
        EXPECT_TRUE(QDir().mkdir(folder));
        WriteFileAtomic(path, "Host=old\r\n");
        EXPECT_TRUE(QFile::setPermissions(path, fileMode));
        if (geteuid() == 0) {
            EXPECT_EQ(chown(folder.toLocal8Bit().constData(), kNobody, kNobody), 0);
        }
        EXPECT_TRUE(QFile::setPermissions(folder, folderMode));
        // The build tree may lie in a folder the unprivileged user cannot
        // enter (a home folder of mode 0700); the test's own folder it can.
        EXPECT_TRUE(QFile::copy(QStringLiteral(WRITE_FILE_CHILD), child));
        EXPECT_TRUE(QFile::setPermissions(child,
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                | QFileDevice::ExeOther));
    }

    ~TClassFolder() { QFile::setPermissions(folder, folderMode | QFileDevice::WriteOwner); }

    QTemporaryDir dir;
    QString folder;
    QString path;
    QString child;
    QFileDevice::Permissions folderMode;
};

struct TChildRun {
    bool ran;
    int exitCode;
    QString errors;
};

// The copy of write_file_child in folder writing text to target (its
// net.cfg unless named otherwise), as
// the unprivileged user when run as root; a fileSizeLimit other than 0
// limits the size of the files it may write (the signal that raises
// ignored, as the program does). ran is false when the child could not be
// started or could not become that user.
TChildRun WriteInChild(
    const TClassFolder& folder, const QString& text, rlim_t fileSizeLimit = 0, const QString& target = {})
{
    QProcess child;
    // The suppressions file lies in the source tree, which that user may
    // not be able to read either; the child loads no library they are for.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LSAN_OPTIONS"));
    child.setProcessEnvironment(environment);
    const bool root = geteuid() == 0;
    child.setChildProcessModifier([root, fileSizeLimit] {
        if (fileSizeLimit != 0) {
            rlimit limit {};
            std::signal(SIGXFSZ, SIG_IGN);
            if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(98);
            limit.rlim_cur = fileSizeLimit;
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(98);
        }
        if (root && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(99);
    });
    child.start(folder.child, { target.isEmpty() ? folder.path : target, text });
    const bool finished = child.waitForFinished(30000);
    const bool ran = finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() != 99;
    return { ran, child.exitCode(), QString::fromUtf8(child.readAllStandardError()) };
}

// Run as an unprivileged user in a second process, since root ignores the
// folder's permissions.
TEST(FileIo, ReadOnlyFolderRewritesAWritableFileInPlace)
{
    struct TCase {
        const char* name;
        bool folderWritable;
        bool fileWritable;
        const char* text;
        bool written;
        bool sameFile; // rewritten in place rather than replaced
    };
    const TCase cases[] = {
        { "writable folder: atomic replace", true, true, "Host=new\r\n", true, false },
        { "read-only folder, writable file: in place", false, true, "Host=new\r\n", true, true },
        { "read-only folder, writable file, shorter text: in place", false, true, "H=n\r\n", true, true },
        { "read-only folder, writable file, longer text: in place", false, true, "Host=newer\r\nPort=1\r\n",
            true, true },
        { "read-only folder, read-only file: refused", false, false, "Host=new\r\n", false, true },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fileMode = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther
            | (c.fileWritable ? QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther
                              : QFileDevice::Permissions());
        const TClassFolder classFolder(c.folderWritable, fileMode);
        const QString& path = classFolder.path;
        const ino_t before = Inode(path);

        const TChildRun child = WriteInChild(classFolder, QString::fromLatin1(c.text));
        if (!child.ran)
            GTEST_SKIP() << kChildCannotRun << child.errors.toStdString();

        EXPECT_EQ(child.exitCode, c.written ? 0 : 1) << child.errors.toStdString();
        EXPECT_EQ(ReadWholeFile(path), c.written ? c.text : "Host=old\r\n");
        EXPECT_EQ(Inode(path) == before, c.sameFile);
        // Owner, group and others: the bits that do not depend on who asks.
        EXPECT_EQ(QFileInfo(path).permissions() & QFileDevice::Permissions(0x7077), fileMode);
        if (!c.written) {
            EXPECT_TRUE(child.errors.startsWith(
                QStringLiteral("Cannot create file \"%1\". ").arg(QDir::toNativeSeparators(path))))
                << child.errors.toStdString();
        }
        EXPECT_EQ(QDir(classFolder.folder).entryList(QDir::Files | QDir::Hidden),
            QStringList { QStringLiteral("net.cfg") });
    }
}

// A file rewritten in place that the disk, a quota or a file-size limit has
// no room for: the room is asked for before a byte changes, so the old
// file stays whole and the user is told.
TEST(FileIo, InPlaceRewriteWithoutRoomKeepsTheOldFile)
{
    const TClassFolder classFolder(false,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther);
    const QString& path = classFolder.path;
    const ino_t before = Inode(path);

    const TChildRun child
        = WriteInChild(classFolder, QStringLiteral("Host=%1\r\n").arg(QString(200, u'n')), 64);
    if (!child.ran)
        GTEST_SKIP() << kChildCannotRun << child.errors.toStdString();

    EXPECT_EQ(child.exitCode, 1);
    EXPECT_EQ(child.errors,
        QStringLiteral("Stream write error.\nThe file \"%1\" could not be written: File too large")
            .arg(QDir::toNativeSeparators(path)));
    EXPECT_EQ(ReadWholeFile(path), "Host=old\r\n");
    EXPECT_EQ(Inode(path), before);
    EXPECT_EQ(QDir(classFolder.folder).entryList(QDir::Files | QDir::Hidden),
        QStringList { QStringLiteral("net.cfg") });
}

// sudo streamlab-passwd on a teacher's login.psw: the file stays the
// teacher's, with its mode, however a new one would be made.
TEST(FileIo, RootRewriteKeepsTheOwnerAndTheMode)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another owner; run as root to check this";
    for (const TNewFileAccess access : { TNewFileAccess::Default, TNewFileAccess::OwnerOnly }) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("login.psw"));
        WriteFileAtomic(path, "alice=old\r\n");
        const QByteArray name = path.toLocal8Bit();
        ASSERT_EQ(chown(name.constData(), kNobody, kNobody), 0);
        ASSERT_EQ(chmod(name.constData(), 0640), 0);

        WriteFileAtomic(path, "alice=new\r\n", access);

        struct stat status { };
        ASSERT_EQ(stat(name.constData(), &status), 0);
        EXPECT_EQ(status.st_uid, kNobody);
        EXPECT_EQ(status.st_gid, kNobody);
        EXPECT_EQ(status.st_mode & 07777, 0640u);
        EXPECT_EQ(ReadWholeFile(path), "alice=new\r\n");
    }
}

// What a student may leave where login.psw or net.cfg should be: read and
// save both refuse at once, naming the file and the reason, and the file a
// link points to is neither read nor changed, whoever runs the program.
TEST(FileIo, LinksFifosDevicesAndHugeFilesAreRefusedUnwritten)
{
    for (const THostileFile& hostile : HostileFiles()) {
        SCOPED_TRACE(hostile.kind);
        QTemporaryDir dir;
        const QString victim = dir.filePath(QStringLiteral("teacher.psw"));
        {
            QFile file(victim);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("teacher=$argon2id$x\n");
        }
        const QString path = dir.filePath(QStringLiteral("login.psw"));
        if (!MakeHostileFile(hostile.kind, path, victim)) {
            std::cout << "[ SKIPPED  ] " << hostile.kind << ": this machine does not let the test make it\n";
            continue;
        }
        const QString expected
            = QStringLiteral("Cannot open file \"%1\". ").arg(QDir::toNativeSeparators(path));
        for (const bool write : { false, true }) {
            SCOPED_TRACE(write ? "save" : "read");
            try {
                if (write)
                    WriteFileAtomic(path, "alice=new\r\n");
                else
                    (void)ReadWholeFile(path);
                ADD_FAILURE() << "not refused";
            } catch (const TFileRefused& refused) {
                EXPECT_TRUE(refused.Message().startsWith(expected)) << refused.Message().toStdString();
                EXPECT_TRUE(refused.Message().contains(QString::fromUtf8(hostile.reason)))
                    << refused.Message().toStdString();
            }
        }
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "teacher=$argon2id$x\n");
        EXPECT_EQ(QDir(dir.path())
                      .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)
                      .filter(QStringLiteral("streamlab")),
            QStringList());
    }
}

// The same refusal as an unprivileged user, in a process of its own: the
// link in a shared folder is no way to reach root's file either.
TEST(FileIo, UnprivilegedSaveThroughALinkIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run the writer as another user";
    const TClassFolder classFolder(true,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther);
    const QString link = classFolder.folder + QStringLiteral("/login.psw");
    ASSERT_EQ(
        symlink(QFile::encodeName(classFolder.path).constData(), QFile::encodeName(link).constData()), 0);

    const TChildRun child = WriteInChild(classFolder, QStringLiteral("alice=new\r\n"), 0, link);

    EXPECT_EQ(child.exitCode, 1);
    EXPECT_TRUE(child.errors.contains(QStringLiteral("символическая ссылка"))) << child.errors.toStdString();
    EXPECT_EQ(ReadWholeFile(classFolder.path), "Host=old\r\n");
}

// A save leaves no temporary file behind, and its name is the program's own.
TEST(FileIo, SaveLeavesOnlyTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("net.cfg"));
    WriteFileAtomic(path, "Host=a\r\n");
    WriteFileAtomic(path, "Host=b\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("net.cfg") });
    EXPECT_EQ(ReadWholeFile(path), "Host=b\r\n");
}

} // namespace
