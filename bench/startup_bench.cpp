/*
 * Launches a set of command lines in turn on one private X server and times each until a window
 * with its caption can be found, then reads its resident memory. Measure handles one launch and
 * fills one TSample; main repeats the whole set for the requested number of runs and collects the
 * samples per program. Median reduces each collection to one sample, and the printed ratios divide
 * those medians. A single failed launch ends the benchmark with exit code 1 and no table.
 */
#include "tests/support/resident_memory.h"
#include "tests/support/x_session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

// Time from process start to the main window shown, and the idle memory
// one second later, of streamlab in Russian and in English (its translation
// loaded) next to a bare Qt main window, all on the same private X server
// in the same run.

namespace {

struct TSample {
    double StartMs = 0;
    long IdleKiB = 0;
};

// Returns false, with sample untouched, when the program does not start or its window does not
// appear within 30 seconds. The QProcess destructor then kills a child that is still running.
bool Measure(const TXSession& x, const QString& program, const QStringList& arguments, const QString& caption,
    const QString& folder, TSample& sample)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessEnvironment(x.Environment());
    QElapsedTimer clock;
    // Started before the launch, so that creating the process counts towards the start-up time.
    clock.start();
    process.start(program, arguments);
    if (!process.waitForStarted())
        return false;
    unsigned long window = 0;
    while (!(window = x.FindWindow(caption)) && clock.elapsed() < 30000)
        QThread::usleep(500);
    if (!window)
        return false;
    sample.StartMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    QThread::sleep(1);
    // Read before the window is closed: once the process has ended, its id no longer leads to its
    // memory.
    sample.IdleKiB = ResidentKiB(process.processId());
    x.CloseWindow(window);
    if (!process.waitForFinished(10000))
        process.kill();
    return true;
}

// Takes the two medians independently, so the result may pair the time of one run with the memory
// of another. The samples come by value because nth_element reorders them. Index size / 2 is the
// fourth smallest of 7 and the upper middle of an even count: 10, 20, 30 and 40 ms give 30. The
// vector must not be empty.
TSample Median(std::vector<TSample> samples)
{
    auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end(),
        [](const TSample& a, const TSample& b) { return a.StartMs < b.StartMs; });
    TSample result = *middle;
    std::nth_element(samples.begin(), middle, samples.end(),
        [](const TSample& a, const TSample& b) { return a.IdleKiB < b.IdleKiB; });
    result.IdleKiB = middle->IdleKiB;
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Text that is no number reads as 0 and is raised to one run, so Median gets at least one
    // sample.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    TXSession x;
    if (!x.IsRunning()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    QTemporaryDir work;
    QFile cfg(work.filePath(QStringLiteral("net.cfg")));
    cfg.open(QIODevice::WriteOnly);
    cfg.write("Host=localhost\r\nHostPort=0\r\nServerPort=0\r\n");
    cfg.close();

    struct TProgram {
        const char* Name;
        QString Path;
        QStringList Arguments;
        QString Caption;
        std::vector<TSample> Samples;
    };
    // The report below picks the programs by index, so their order here matters.
    std::vector<TProgram> programs {
        { "bare Qt main window", QStringLiteral(BARE_WINDOW_EXECUTABLE), {},
            QStringLiteral("Bare main window"), {} },
        { "streamlab", QStringLiteral(STREAMLAB_EXECUTABLE),
            { QStringLiteral("--lang"), QStringLiteral("ru") }, QStringLiteral("Метод потоковой шифрации"),
            {} },
        { "streamlab in English", QStringLiteral(STREAMLAB_EXECUTABLE),
            { QStringLiteral("--lang"), QStringLiteral("en") }, QStringLiteral("Stream Encryption Method"),
            {} },
    };
    // Interleaved runs, so that both see the same machine load.
    for (int run = 0; run < runs; ++run) {
        for (TProgram& program : programs) {
            TSample sample;
            if (!Measure(x, program.Path, program.Arguments, program.Caption, work.path(), sample)) {
                std::fprintf(stderr, "%s: no window\n", program.Name);
                return 1;
            }
            program.Samples.push_back(sample);
        }
    }
    const TSample bare = Median(programs[0].Samples);
    const TSample lab = Median(programs[1].Samples);
    const TSample english = Median(programs[2].Samples);
    std::printf("start-up to main window shown, median of %d runs\n", runs);
    std::printf("  %-22s %8.1f ms   idle RSS %7ld KiB\n", programs[0].Name, bare.StartMs, bare.IdleKiB);
    std::printf("  %-22s %8.1f ms   idle RSS %7ld KiB\n", programs[1].Name, lab.StartMs, lab.IdleKiB);
    std::printf("  ratio                  %8.2f x      memory %6.2f x\n", lab.StartMs / bare.StartMs,
        static_cast<double>(lab.IdleKiB) / static_cast<double>(bare.IdleKiB));
    std::printf("  %-22s %8.1f ms   idle RSS %7ld KiB\n", programs[2].Name, english.StartMs, english.IdleKiB);
    std::printf("  English / Russian      %8.2f x      memory %6.2f x\n", english.StartMs / lab.StartMs,
        static_cast<double>(english.IdleKiB) / static_cast<double>(lab.IdleKiB));
    return 0;
}
