// The combiner window's correlation attack on a Geffe generator of 17, 19
// and 23 cells from 2,000 bits while the user interface runs: how long the
// attack takes there, and the longest wait of a 1 ms timer on the
// user-interface thread meanwhile, next to the same timer with the window
// idle for as long. Run offscreen unless QT_QPA_PLATFORM says otherwise.

#include "lab/combiner_window.h"
#include "lab/correlation_tab.h"
#include "tests/support/workbench_host.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Runs the event loop until done(), with a 1 ms timer whose longest gap
// between two ticks is returned in milliseconds.
double LongestWait(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    tick.start();
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return double(longest) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TWorkbenchHost host;
    auto* form = new TForm_combiner(host.Workbench);
    host.Area.addSubWindow(form);
    form->show();
    auto* table = form->findChild<QTableWidget*>(QStringLiteral("Table_registers"));
    table->item(0, 0)->setText(QStringLiteral("x^17 + x^14 + 1"));
    table->item(1, 0)->setText(QStringLiteral("x^19 + x^6 + x^2 + x + 1"));
    table->item(2, 0)->setText(QStringLiteral("x^23 + x^18 + 1"));
    TCorrelationTab& attack = form->AttackTab();
    attack.Button_generateClick();

    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        attack.Button_attackClick();
        const double during = LongestWait([&] { return !attack.Running(); });
        const double attackMs = double(timer.nsecsElapsed()) / 1e6;
        const TCombiner truth = form->ReadCombiner();
        bool found = attack.Result().Complete;
        for (std::size_t j = 0; j < truth.Registers.size(); ++j)
            found = found && attack.Result().Starts[j] == truth.Registers[j].State;
        QElapsedTimer idle;
        idle.start();
        const qint64 attackNs = timer.nsecsElapsed();
        const double idleWait = LongestWait([&] { return idle.nsecsElapsed() >= attackNs; });
        std::printf("attack in the window %7.1f ms, all starts found: %s; longest wait of the user interface "
                    "meanwhile %5.1f ms, idle baseline %5.1f ms\n",
            attackMs, found ? "yes" : "NO", during, idleWait);
    }
    return 0;
}
