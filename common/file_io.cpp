#include "common/file_io.h"

#include "common/app_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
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
        : m_descriptor(::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC))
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

std::string ReadWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        ThrowCannotOpen(path, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        ThrowCannotOpen(path, file.errorString());
    return bytes.toStdString();
}

void WriteFileAtomic(const QString& path, std::string_view bytes, TNewFileAccess newFileAccess)
{
    struct stat target { };
    const bool existed = stat(QFile::encodeName(path).constData(), &target) == 0;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (existed && S_ISREG(target.st_mode) && OnlyTheTargetIsWritable(path)) {
            RewriteInPlace(path, bytes, target.st_size);
            return;
        }
        ThrowCannotCreate(path, file.errorString());
    }
    // Before a byte is written, so that the secrets are never readable by
    // others, not even in the temporary file.
    if (!existed && newFileAccess == TNewFileAccess::OwnerOnly
        && fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0) {
        const int error = errno;
        file.cancelWriting();
        ThrowCannotCreate(path, SystemReason(error));
    }
    // The temporary file is the writer's; a file root rewrites for its
    // owner (sudo streamlab-passwd on a teacher's list) stays the owner's.
    if (existed && geteuid() == 0) {
        struct stat made { };
        if (fstat(file.handle(), &made) != 0
            || ((made.st_uid != target.st_uid || made.st_gid != target.st_gid)
                && fchown(file.handle(), target.st_uid, target.st_gid) != 0)) {
            const int error = errno;
            file.cancelWriting();
            ThrowCannotCreate(path, SystemReason(error));
        }
    }
    // Written straight to the descriptor, so that a failure keeps the
    // system's reason (Qt's buffer reports a short write as an unknown
    // error), then synced: commit() notices neither a failed write-out nor
    // a failed sync and would put a cut file in place.
    int error = WriteAll(file.handle(), bytes);
    if (error == 0)
        error = Sync(file.handle());
    if (error != 0) {
        file.cancelWriting();
        ThrowWriteError(path, SystemReason(error));
    }
    if (!file.commit())
        ThrowCannotCreate(path, file.errorString());
}
