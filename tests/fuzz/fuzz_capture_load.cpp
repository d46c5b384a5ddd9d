// The replay window's loader over a file of any bytes, cancelled at a
// point the input chooses (or not at all): it always ends, with flows, an
// error or nothing when cancelled, and Finished comes exactly once.
#include "net/capture_load.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_capture_load";
    static char* argv[] = { name, nullptr };
    static QCoreApplication app(argc, argv);
    static QTemporaryDir directory;
    if (size == 0)
        return 0;
    const QString path = directory.filePath(QStringLiteral("урок.pcap"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data) + 1, static_cast<qint64>(size - 1));
    }
    // 0: never cancelled; 1: at once; 2: destroyed while it reads; more:
    // after that many turns of the event loop.
    const int cancelAt = data[0] % 8;
    auto load = std::make_unique<TCaptureLoad>(path);
    if (cancelAt == 2) {
        load.reset();
        return 0;
    }
    int finished = 0;
    QObject::connect(load.get(), &TCaptureLoad::Finished, load.get(), [&] { ++finished; });
    if (cancelAt == 1)
        load->Cancel();
    const QDeadlineTimer deadline(20000);
    for (int turn = 0; !load->Done(); ++turn) {
        if (deadline.hasExpired())
            std::abort();
        if (turn + 3 == cancelAt)
            load->Cancel();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QCoreApplication::processEvents();
    if (finished != 1)
        std::abort();
    if (cancelAt == 0 && !load->Flows() && !load->Error())
        std::abort();
    if (load->Flows() && load->Error())
        std::abort();
    return 0;
}
