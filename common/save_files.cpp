#include "common/save_files.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <csignal>

namespace {

// Taken while the program's static objects are made, before main runs.
const QDateTime g_programStart = QDateTime::currentDateTimeUtc();

} // namespace

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

void RemoveLeftoverSaveFiles(const QDir& folder, const QDateTime& startedAt)
{
    // The temporary name of QSaveFile: the target's name, "." and six
    // letters (Qt puts no digits there, so a user's "net.cfg.241221" or
    // "net.cfg.old123" is no leftover).
    static const QRegularExpression pattern(QStringLiteral("^(login\\.psw|net\\.cfg)\\.[A-Za-z]{6}$"));
    const QDateTime before = startedAt.isValid() ? startedAt : g_programStart;
    const QFileInfoList candidates
        = folder.entryInfoList({ QStringLiteral("login.psw.*"), QStringLiteral("net.cfg.*") },
            QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo& info : candidates) {
        if (pattern.match(info.fileName()).hasMatch() && info.lastModified() < before)
            QFile::remove(info.filePath());
    }
}
