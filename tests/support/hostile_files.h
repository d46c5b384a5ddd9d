#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

// What a student may put where the program expects its login.psw or
// net.cfg: each kind made at a path, and the words its refusal carries.
struct THostileFile {
    const char* kind;
    const char* reason; // part of the message that names the file
};

inline const std::vector<THostileFile>& HostileFiles()
{
    static const std::vector<THostileFile> kinds = {
        { "symbolic link to another user's file", "символическая ссылка" },
        { "symbolic link to /dev/zero", "символическая ссылка" },
        { "FIFO", "не обычный файл" },
        { "character device", "не обычный файл" },
        { "file of 65 MB", "больше 64 МБ" },
    };
    return kinds;
}

// Makes the kind at path; victim is the other user's file a link points
// to. False when this machine does not let the test make it (a device
// node needs root).
inline bool MakeHostileFile(const std::string& kind, const QString& path, const QString& victim)
{
    const QByteArray name = QFile::encodeName(path);
    if (kind == "symbolic link to another user's file")
        return symlink(QFile::encodeName(victim).constData(), name.constData()) == 0;
    if (kind == "symbolic link to /dev/zero")
        return symlink("/dev/zero", name.constData()) == 0;
    if (kind == "FIFO")
        return mkfifo(name.constData(), 0666) == 0;
    if (kind == "character device")
        return mknod(name.constData(), S_IFCHR | 0666, makedev(1, 5)) == 0;
    if (kind == "file of 65 MB") {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(65LL << 20);
    }
    return false;
}
