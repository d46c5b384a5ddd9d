#include "common/file_io.h"

#include "common/app_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

void WriteFileAtomic(const QString& path, std::string_view bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw TAppError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(FullPath(path), file.errorString()));
    const auto size = static_cast<qint64>(bytes.size());
    // The bytes may still sit in the file's buffer, and commit() does not
    // notice when writing them out fails: it would put a cut file in place.
    if (file.write(bytes.data(), size) != size || !file.flush()) {
        file.cancelWriting();
        throw TAppError(QStringLiteral("Stream write error"));
    }
    if (!file.commit())
        throw TAppError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(FullPath(path), file.errorString()));
}
