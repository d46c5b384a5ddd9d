// What the channel lab costs the scrambler: bits per second of one copy
// sending to itself with the scrambler and descrambler windows open, first
// without the lab (the baseline), then with the lab open and its tape
// following every bit, then with random faults set as well. Also how often
// the tape was painted during the run, next to the frames the run lasted;
// and SendBit through the send stage with no fault set next to sending the
// same datagrams with SendDatagram, past the stage.

#include "lab/bit_tape_view.h"
#include "lab/channel.h"
#include "tests/support/wait.h"
#include "tests/support/workbench_host.h"
#include "windows/start_reg_edit.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kCharacters = 1000;

enum class TLab { Closed, Open, OpenWithFaults };

// Counts the paint events of a widget.
class TPaintCounter final : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

struct TRun {
    double BitsPerSecond = 0;
    double Seconds = 0;
    int Paints = 0;
};

TRun Run(TLab lab)
{
    TWorkbenchHost host;
    TForm_scrembler* scrembler = host.OpenScrembler();
    host.OpenDescrembler();
    TPaintCounter counter;
    TForm_channel* channel = nullptr;
    if (lab != TLab::Closed) {
        channel = new TForm_channel(host.Workbench);
        host.Area.addSubWindow(channel);
        channel->show();
        host.Registry.Labs.Put(channel);
        channel->Tape->installEventFilter(&counter);
        if (lab == TLab::OpenWithFaults) {
            channel->SpinEdit_loss->setValue(1);
            channel->SpinEdit_inversion->setValue(2);
        }
    }
    std::string line;
    for (int i = 0; i < kCharacters; ++i)
        line += static_cast<char>('A' + i % 26);
    const int bits = (kCharacters + 1) * 8;
    const auto left = [&] {
        if (!channel)
            return bits;
        const TChannelCounters& c = host.Link.BitStage().Faults().Counters();
        return static_cast<int>(c.Datagrams);
    };

    QElapsedTimer clock;
    clock.start();
    scrembler->Edit1->setText(QString::fromStdString(line));
    scrembler->Edit1KeyPress(QChar(13));
    WaitFor([&] { return !scrembler->Busy() && host.BitsDispatched >= left(); }, 600000);
    TRun run;
    run.Seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    run.BitsPerSecond = bits / run.Seconds;
    run.Paints = counter.Paints;
    return run;
}

// Sends per second to a loopback port nobody reads, n datagrams "s0"/"s1".
template <typename TSend> double SendsPerSecond(int n, TSend send)
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < n; ++i)
        send(i & 1);
    return n / (static_cast<double>(clock.nsecsElapsed()) / 1e9);
}

void StageRun()
{
    constexpr int kSends = 200000;
    TNetSettings settings;
    settings.Host = "127.0.0.1";
    settings.HostPort = 9; // discard: nobody listens, UDP reports nothing
    TNetLink link(settings);
    double bare = 0;
    double staged = 0;
    for (int round = 0; round < 3; ++round) {
        bare = std::max(bare, SendsPerSecond(kSends, [&](int bit) { link.SendDatagram(bit ? "s1" : "s0"); }));
        staged = std::max(staged, SendsPerSecond(kSends, [&](int bit) { link.SendBit(bit); }));
    }
    std::printf("%d bit datagrams: SendDatagram %.0f/s, SendBit through the empty stage %.0f/s (%.2f)\n",
        kSends, bare, staged, staged / bare);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    StageRun();
    // Alternating, the best of three each: the machine is shared, and a
    // slow run says more about the neighbours than about the lab.
    TRun closed;
    TRun open;
    for (int round = 0; round < 3; ++round) {
        const TRun c = Run(TLab::Closed);
        const TRun o = Run(TLab::Open);
        if (c.BitsPerSecond > closed.BitsPerSecond)
            closed = c;
        if (o.BitsPerSecond > open.BitsPerSecond)
            open = o;
    }
    const TRun faults = Run(TLab::OpenWithFaults);
    const int bits = (kCharacters + 1) * 8;
    std::printf("one copy to itself, %d bits, both windows open:\n", bits);
    std::printf("  lab closed (baseline)      %8.0f bits/s\n", closed.BitsPerSecond);
    std::printf("  lab open, tape following   %8.0f bits/s (%.2f of baseline), tape painted %d times in %.0f "
                "frames\n",
        open.BitsPerSecond, open.BitsPerSecond / closed.BitsPerSecond, open.Paints, open.Seconds * 1000 / 16);
    std::printf(
        "  lab open, 1 %% loss, 2 %% inversion %8.0f bits/s (%.2f of baseline), tape painted %d times\n",
        faults.BitsPerSecond, faults.BitsPerSecond / closed.BitsPerSecond, faults.Paints);
    return 0;
}
