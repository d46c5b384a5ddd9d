#include "common/save_files.h"

#include "common/file_io.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Taken while the program's static objects are made, before main runs.
const QDateTime g_programStart = QDateTime::currentDateTimeUtc();

} // namespace

void RemoveLeftoverSaveFiles(const QDir& folder, const QDateTime& startedAt)
{
    // Only the writer's own temporary names: a user's "login.psw.backup" or
    // "net.cfg.normal" is no leftover, whatever its letters.
    static const QRegularExpression pattern(QStringLiteral("^\\.(login\\.psw|net\\.cfg)")
        + QRegularExpression::escape(QLatin1String(kSaveTemporaryMark)) + QStringLiteral("[A-Za-z0-9]{6}$"));
    const QDateTime before = startedAt.isValid() ? startedAt : g_programStart;
    const QFileInfoList candidates
        = folder.entryInfoList({ QStringLiteral(".login.psw.*"), QStringLiteral(".net.cfg.*") },
            QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo& info : candidates) {
        if (pattern.match(info.fileName()).hasMatch() && info.lastModified() < before)
            QFile::remove(info.filePath());
    }
}
