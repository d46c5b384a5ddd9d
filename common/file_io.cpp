#include "common/file_io.h"

#include "common/app_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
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

// Writes every byte; 0, or the errno of the write that failed.
int WriteAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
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
        throw TAppError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(FullPath(path), file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw TAppError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(FullPath(path), file.errorString()));
    return bytes.toStdString();
}

void WriteFileAtomic(const QString& path, std::string_view bytes, TNewFileAccess newFileAccess)
{
    const bool existed = QFileInfo::exists(path);
    QSaveFile file(path);
    // Where no temporary file may be created next to the target (EACCES),
    // Qt opens the target itself for writing in place.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        ThrowCannotCreate(path, file.errorString());
    // Before a byte is written, so that the secrets are never readable by
    // others, not even in the temporary file.
    if (!existed && newFileAccess == TNewFileAccess::OwnerOnly
        && fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0) {
        const int error = errno;
        file.cancelWriting();
        ThrowCannotCreate(path, SystemReason(error));
    }
    // Written straight to the descriptor, so that a failure keeps the
    // system's reason (Qt's buffer reports a short write as an unknown
    // error), then synced: commit() notices neither a failed write-out nor
    // a failed sync and would put a cut file in place.
    if (const int error = WriteAll(file.handle(), bytes); error != 0) {
        file.cancelWriting();
        ThrowWriteError(path, SystemReason(error));
    }
    // EINVAL: a file system that offers no sync.
    if (fsync(file.handle()) != 0 && errno != EINVAL) {
        const int error = errno;
        file.cancelWriting();
        ThrowWriteError(path, SystemReason(error));
    }
    if (!file.commit())
        ThrowCannotCreate(path, file.errorString());
}
