// A key file of any bytes and mode, as SignKey names it: its seed is read
// or it is refused with TAppError; a file others may read or change is
// always refused; a seed read is written and read back unchanged.
#include "common/app_error.h"
#include "net/lesson_key.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <sys/stat.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_key_file";
    static char* argv[] = { name, nullptr };
    static QCoreApplication app(argc, argv);
    static QTemporaryDir directory;
    if (size == 0)
        return 0;
    const QString path = directory.filePath(QStringLiteral("teacher.key"));
    QFile::remove(path);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        file.write(reinterpret_cast<const char*>(data) + 1, static_cast<qint64>(size - 1));
    }
    // The first byte chooses the mode: the owner's bits and some of the
    // others'.
    const unsigned mode = 0600u | ((data[0] & 7u) << 3) | (((data[0] >> 3) & 7u));
    const bool open = (mode & 077u) != 0;
    if (::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode)) != 0)
        std::abort();
    TKeySeed seed {};
    try {
        seed = LoadKeySeed(path);
    } catch (const TAppError& error) {
        if (error.Message().isEmpty())
            std::abort();
        return 0;
    }
    if (open)
        std::abort();
    SaveKeySeed(path, seed);
    if (LoadKeySeed(path) != seed)
        std::abort();
    return 0;
}
