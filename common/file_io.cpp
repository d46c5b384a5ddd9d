#include "common/file_io.h"

#include "common/app_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

[[noreturn]] void ThrowCannotOpen(const QString& path, const QString& reason)
{
    throw TAppError(QStringLiteral("Cannot open file \"%1\". %2").arg(FullPath(path), reason));
}

enum class TRefusal { SymbolicLink, NotRegular, TooLarge };

// The reason takes the place of the system's text in the message a file
// that cannot be opened gives.
[[noreturn]] void ThrowRefused(const QString& path, TRefusal refusal)
{
    const char* reason = nullptr;
    switch (refusal) {
    case TRefusal::SymbolicLink:
        reason = QT_TRANSLATE_NOOP("FileIo", "Это символическая ссылка: программа открывает только сам файл");
        break;
    case TRefusal::NotRegular:
        reason = QT_TRANSLATE_NOOP("FileIo", "Это не обычный файл, а канал или устройство");
        break;
    case TRefusal::TooLarge:
        reason = QT_TRANSLATE_NOOP("FileIo", "Файл больше 64 МБ");
        break;
    }
    throw TFileRefused(QStringLiteral("Cannot open file \"%1\". %2")
                           .arg(FullPath(path), QCoreApplication::translate("FileIo", reason)));
}

[[noreturn]] void ThrowCannotCreate(const QString& path, const QString& reason)
{
    throw TAppError(QStringLiteral("Cannot create file \"%1\". %2").arg(FullPath(path), reason));
}

[[noreturn]] void ThrowWriteError(const QString& path, const QString& reason)
{
    throw TAppError(QStringLiteral("Stream write error.\nThe file \"%1\" could not be written: %2")
                        .arg(FullPath(path), reason));
}

// Writes every byte from offset 0 on; 0, or the errno of the write that
// failed.
int WriteAll(int descriptor, std::string_view bytes)
{
    off_t offset = 0;
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(descriptor, bytes.data(), bytes.size(), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return 0;
}

// 0, or the errno of a failed sync; EINVAL: a file system that offers none.
int Sync(int descriptor)
{
    return fsync(descriptor) != 0 && errno != EINVAL ? errno : 0;
}

// A descriptor closed when it goes.
class TDescriptor final {
public:
    explicit TDescriptor(int descriptor)
        : m_descriptor(descriptor)
    {
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    ~TDescriptor() { ::close(m_descriptor); }

private:
    int m_descriptor;
};

// A save's temporary file: closed, and removed unless it took the
// target's place.
class TTemporaryFile final {
public:
    TTemporaryFile(int descriptor, QByteArray name)
        : m_descriptor(descriptor)
        , m_name(std::move(name))
    {
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;
    ~TTemporaryFile()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        if (!m_kept)
            ::unlink(m_name.constData());
    }

    // 0, or the errno of a failed close (where a network file system may
    // report a failed write-out).
    int Close()
    {
        const int result = ::close(m_descriptor);
        m_descriptor = -1;
        return result != 0 && errno != EINTR ? errno : 0;
    }
    void Keep() { m_kept = true; }

private:
    int m_descriptor;
    QByteArray m_name;
    bool m_kept = false;
};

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

// Where no temporary file may be made next to the target, which itself may
// be written.
bool OnlyTheTargetIsWritable(const QString& path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    return faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) != 0 && errno == EACCES
        && faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

// The file opened for writing without truncation (and for reading, which
// posix_fallocate needs where the file system lacks the call and the room
// is taken by writing); closed when it goes.
class TOpenTarget final {
public:
    explicit TOpenTarget(const QString& path)
        : m_descriptor(::open(QFile::encodeName(path).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC))
    {
        if (m_descriptor < 0)
            ThrowCannotCreate(path, SystemReason(errno));
    }
    TOpenTarget(const TOpenTarget&) = delete;
    TOpenTarget& operator=(const TOpenTarget&) = delete;
    ~TOpenTarget()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }

    int Descriptor() const { return m_descriptor; }

    // 0, or the errno of a failed close (where a network file system may
    // report a failed write-out).
    int Close()
    {
        const int result = ::close(m_descriptor);
        m_descriptor = -1;
        return result != 0 && errno != EINTR ? errno : 0;
    }

private:
    int m_descriptor;
};

// The target rewritten in its own inode, so that it keeps its owner and
// mode. The room for the new content is taken first: a full disk, a quota
// or a file-size limit then fails before a byte of the old file changes,
// and the file keeps its old size. Only a failure past that point (an I/O
// error) can leave the file torn.
void RewriteInPlace(const QString& path, std::string_view bytes, off_t oldSize)
{
    TOpenTarget target(path);
    const int descriptor = target.Descriptor();
    const auto newSize = static_cast<off_t>(bytes.size());
    if (newSize > 0) {
        if (const int error = posix_fallocate(descriptor, 0, newSize); error != 0) {
            // Room taken before the failure is given back; the old bytes
            // were never touched either way.
            [[maybe_unused]] const int shrunk = ftruncate(descriptor, oldSize);
            ThrowWriteError(path, SystemReason(error));
        }
    }
    int error = WriteAll(descriptor, bytes);
    if (error == 0 && ftruncate(descriptor, newSize) != 0)
        error = errno;
    if (error == 0)
        error = Sync(descriptor);
    if (error == 0)
        error = target.Close();
    if (error != 0)
        ThrowWriteError(path, SystemReason(error));
}

} // namespace

QString FullPath(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

std::string ReadWholeFile(const QString& path, unsigned* permissions)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK: opening a FIFO for reading would wait for a writer.
    const int descriptor
        = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        struct stat link { };
        if (error == ELOOP && lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode))
            ThrowRefused(path, TRefusal::SymbolicLink);
        ThrowCannotOpen(path, SystemReason(error));
    }
    const TDescriptor file(descriptor);
    struct stat status { };
    if (fstat(descriptor, &status) != 0)
        ThrowCannotOpen(path, SystemReason(errno));
    // A folder is merely unreadable, as it always was; what may block or
    // never end is refused.
    if (S_ISDIR(status.st_mode))
        ThrowCannotOpen(path, QStringLiteral("file to open is a directory"));
    if (!S_ISREG(status.st_mode))
        ThrowRefused(path, TRefusal::NotRegular);
    if (status.st_size > kMaxWholeFileSize)
        ThrowRefused(path, TRefusal::TooLarge);
    if (permissions)
        *permissions = static_cast<unsigned>(status.st_mode) & 0777u;
    // The size is only a hint: the file may grow while it is read.
    std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > static_cast<std::size_t>(kMaxWholeFileSize))
                ThrowRefused(path, TRefusal::TooLarge);
            bytes.resize(std::min<std::size_t>(bytes.size() * 2, kMaxWholeFileSize + 1));
        }
        const ssize_t got = ::read(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ThrowCannotOpen(path, SystemReason(errno));
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

void WriteFileAtomic(const QString& path, std::string_view bytes, TNewFileAccess newFileAccess)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat target { };
    const bool existed = lstat(name.constData(), &target) == 0;
    if (existed && S_ISLNK(target.st_mode))
        ThrowRefused(path, TRefusal::SymbolicLink);
    // A folder fails as it always did, when the new file cannot take its
    // place.
    if (existed && !S_ISREG(target.st_mode) && !S_ISDIR(target.st_mode))
        ThrowRefused(path, TRefusal::NotRegular);
    if (existed && S_ISREG(target.st_mode) && target.st_size > kMaxWholeFileSize)
        ThrowRefused(path, TRefusal::TooLarge);

    const QFileInfo info(path);
    QByteArray temporaryName = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()
        + QLatin1String(kSaveTemporaryMark) + QStringLiteral("XXXXXX"));
    const int descriptor = mkostemp(temporaryName.data(), O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        const bool keepsItsMode
            = newFileAccess != TNewFileAccess::OwnerOnlyAlways || (target.st_mode & 077) == 0;
        if (existed && keepsItsMode && OnlyTheTargetIsWritable(path)) {
            RewriteInPlace(path, bytes, target.st_size);
            return;
        }
        ThrowCannotCreate(path, SystemReason(error));
    }
    TTemporaryFile temporary(descriptor, temporaryName);
    // Before a byte is written, so that the secrets are never readable by
    // others, not even in the temporary file. A replaced file keeps its
    // mode; a new one gets what the umask allows.
    mode_t mode = S_IRUSR | S_IWUSR;
    if (existed && newFileAccess != TNewFileAccess::OwnerOnlyAlways)
        mode = target.st_mode & 07777;
    else if (newFileAccess == TNewFileAccess::Default)
        mode = 0666 & ~CurrentUmask();
    if (fchmod(descriptor, mode) != 0)
        ThrowCannotCreate(path, SystemReason(errno));
    // The temporary file is the writer's; a file root rewrites for its
    // owner (sudo streamlab-passwd on a teacher's list) stays the owner's.
    if (existed && geteuid() == 0 && fchown(descriptor, target.st_uid, target.st_gid) != 0)
        ThrowCannotCreate(path, SystemReason(errno));
    // Synced before the rename: otherwise a crash could put an empty file
    // in the old one's place.
    int error = WriteAll(descriptor, bytes);
    if (error == 0)
        error = Sync(descriptor);
    if (error == 0)
        error = temporary.Close();
    if (error != 0)
        ThrowWriteError(path, SystemReason(error));
    if (::rename(temporaryName.constData(), name.constData()) != 0)
        ThrowCannotCreate(path, SystemReason(errno));
    temporary.Keep();
}
