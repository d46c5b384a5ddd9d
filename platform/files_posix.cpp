#include "platform/files.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

int Descriptor(const TSystemFile& file)
{
    return static_cast<int>(file.Handle());
}

void Describe(const struct stat& info, TFileStatus& status)
{
    if (S_ISREG(info.st_mode))
        status.Kind = TFileKind::Regular;
    else if (S_ISDIR(info.st_mode))
        status.Kind = TFileKind::Directory;
    else if (S_ISLNK(info.st_mode))
        status.Kind = TFileKind::SymbolicLink;
    else
        status.Kind = TFileKind::Other;
    status.Size = static_cast<std::uint64_t>(info.st_size);
    status.Mode = info.st_mode & 07777;
    status.Owner = info.st_uid;
    status.Group = info.st_gid;
}

// Read where the kernel tells it, since setting and restoring it would race
// with files another thread creates meanwhile.
mode_t CurrentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith("Umask:"))
                return static_cast<mode_t>(line.mid(6).trimmed().toUInt(nullptr, 8));
        }
    }
    return 022;
}

} // namespace

int TSystemFile::Close()
{
    if (m_handle == kNone)
        return 0;
    const int result = ::close(static_cast<int>(std::exchange(m_handle, kNone)));
    return result != 0 && errno != EINTR ? errno : 0;
}

int FileStatusOf(const QString& path, TFileStatus& status)
{
    struct stat info { };
    status = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT ? 0 : errno;
    Describe(info, status);
    return 0;
}

int OpenFileToRead(const QString& path, TSystemFile& file, TFileStatus& status)
{
    const QByteArray name = QFile::encodeName(path);
    status = {};
    // O_NONBLOCK: opening a FIFO for reading would wait for a writer.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        struct stat link { };
        if (error == ELOOP && ::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode)) {
            status.Kind = TFileKind::SymbolicLink;
            return 0;
        }
        return error;
    }
    file.Take(descriptor);
    struct stat info { };
    if (::fstat(descriptor, &info) != 0)
        return errno;
    Describe(info, status);
    // A regular file reads as it always would; only the open was not to wait.
    if (status.Kind == TFileKind::Regular)
        (void)::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return 0;
}

int ReadFromFile(const TSystemFile& file, char* buffer, std::size_t size, std::size_t& got)
{
    for (;;) {
        const ssize_t read = ::read(Descriptor(file), buffer, size);
        if (read >= 0) {
            got = static_cast<std::size_t>(read);
            return 0;
        }
        if (errno != EINTR)
            return errno;
    }
}

int CreateTemporaryBeside(const QString& target, const char* mark, TSystemFile& file, QString& temporaryPath)
{
    const QFileInfo info(target);
    QByteArray name = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()
        + QLatin1String(mark) + QStringLiteral("XXXXXX"));
    const int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0)
        return errno;
    file.Take(descriptor);
    temporaryPath = QFile::decodeName(name);
    return 0;
}

int GiveAccess(const TSystemFile& file, const TFileStatus& replaced, bool ownerOnly)
{
    const bool replacing = replaced.Kind != TFileKind::Missing;
    mode_t mode = S_IRUSR | S_IWUSR;
    if (replacing)
        mode = replaced.Mode;
    else if (!ownerOnly)
        mode = 0666 & ~CurrentUmask();
    if (::fchmod(Descriptor(file), mode) != 0)
        return errno;
    // The temporary file is the writer's; a file root rewrites for its
    // owner (sudo streamlab-passwd on a teacher's list) stays the owner's.
    if (replacing && ::geteuid() == 0 && ::fchown(Descriptor(file), replaced.Owner, replaced.Group) != 0)
        return errno;
    return 0;
}

int WriteFromStart(const TSystemFile& file, std::string_view bytes)
{
    off_t offset = 0;
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(Descriptor(file), bytes.data(), bytes.size(), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return 0;
}

int SyncFile(const TSystemFile& file)
{
    // EINVAL: a file system that offers no sync.
    return ::fsync(Descriptor(file)) != 0 && errno != EINVAL ? errno : 0;
}

int ReplaceFile(const QString& temporary, const QString& target)
{
    return ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0
        ? 0
        : errno;
}

void RemoveFile(const QString& path)
{
    ::unlink(QFile::encodeName(path).constData());
}

bool OnlyTheTargetIsWritable(const QString& path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    return ::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) != 0 && errno == EACCES
        && ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

int OpenToRewrite(const QString& path, TSystemFile& file)
{
    // For reading too, which posix_fallocate needs where the file system
    // lacks the call and the room is taken by writing.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return errno;
    file.Take(descriptor);
    return 0;
}

int ReserveRoom(const TSystemFile& file, std::uint64_t size)
{
    return size == 0 ? 0 : ::posix_fallocate(Descriptor(file), 0, static_cast<off_t>(size));
}

int SetFileSize(const TSystemFile& file, std::uint64_t size)
{
    return ::ftruncate(Descriptor(file), static_cast<off_t>(size)) == 0 ? 0 : errno;
}

int StreamOf(TSystemFile& file, const char* mode, std::FILE*& stream)
{
    stream = ::fdopen(Descriptor(file), mode);
    if (!stream)
        return errno;
    file.Release();
    return 0;
}

void ReadByOneThread(std::FILE* stream, std::size_t bytes)
{
    std::setvbuf(stream, nullptr, _IOFBF, bytes);
    __fsetlocking(stream, FSETLOCKING_BYCALLER);
}

int CreateStream(const QString& path, std::FILE*& stream)
{
    stream = std::fopen(QFile::encodeName(path).constData(), "wbe");
    return stream ? 0 : errno;
}

bool CutStreamBack(std::FILE* stream, std::int64_t size)
{
    // The buffer holds the rest of what failed: dropped, so that closing
    // the file does not try to write it again.
    __fpurge(stream);
    if (::ftruncate(::fileno(stream), static_cast<off_t>(size)) != 0)
        return false;
    return std::fseek(stream, static_cast<long>(size), SEEK_SET) == 0;
}

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}
