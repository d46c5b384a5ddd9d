// The file of signed lessons' sequence numbers, of any bytes: read or
// refused with TAppError naming it; what was read, written again and read
// back, gives the same limits, raised where they were raised.
#include "common/app_error.h"
#include "net/lesson_key.h"
#include "net/sequence_store.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_sequence_store";
    static char* argv[] = { name, nullptr };
    static QCoreApplication app(argc, argv);
    static QTemporaryDir directory;
    static const TPublicKey key = PublicKeyOf(TKeySeed { 3 });
    const QString path = directory.filePath(QStringLiteral("lesson_sequence.cfg"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    std::uint64_t sent = 0;
    std::uint64_t taken = 0;
    bool chained = false;
    try {
        TSequenceStore store(path);
        sent = store.SentLimit();
        taken = store.TakenLimit(key);
        chained = store.Chained(key);
        // A write of everything read, with the key's limit raised.
        store.ReserveTaken(key, taken + 1);
        if (!store.Failure().isEmpty())
            std::abort();
    } catch (const TAppError& error) {
        if (!error.Message().contains(QStringLiteral("lesson_sequence.cfg")))
            std::abort();
        return 0;
    }
    const TSequenceStore again(path);
    if (again.SentLimit() != sent || again.TakenLimit(key) != taken + 1 || again.Chained(key) != chained)
        std::abort();
    return 0;
}
