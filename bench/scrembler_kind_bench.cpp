// Bits per second between two copies, the scrambler window here and the
// descrambler window in a second process, with the self-synchronising
// kind next to the additive one in the same run. The two take turns, and
// the best of three runs of each is compared, since a shared machine's
// other work comes and goes.

#include "common/win1251.h"
#include "tests/support/wait.h"
#include "tests/support/workbench_host.h"
#include "windows/start_reg_edit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kCharacters = 10000;

std::string Line()
{
    std::string line;
    for (int i = 0; i < kCharacters; ++i)
        line += static_cast<char>('A' + i % 26);
    return line;
}

// Bits per second end to end, or 0 when the run failed.
double TwoCopies(TScremblerKind kind)
{
    const int bits = (kCharacters + 1) * 8;
    QStringList arguments { QStringLiteral("5"), QString::number(bits), QStringLiteral("600000") };
    if (kind == TScremblerKind::SelfSynchronising)
        arguments << QStringLiteral("selfsync");
    QProcess peer;
    peer.start(QStringLiteral(SCREMBLER_PEER_PATH), arguments);
    if (!peer.waitForStarted() || !WaitFor([&] { return peer.canReadLine(); })) {
        std::puts("peer did not start");
        return 0;
    }
    const QByteArray portLine = peer.readLine().trimmed();

    TWorkbenchHost host;
    host.Workbench.Kind = kind;
    host.Settings.HostPort = portLine.mid(5).toInt();
    TForm_scrembler* scrembler = host.OpenScrembler();
    scrembler->JvSpinEdit_Start_Reg->SetValue(5);
    QElapsedTimer clock;
    clock.start();
    scrembler->Edit1->setText(QString::fromStdString(Line()));
    scrembler->Edit1KeyPress(QChar(13));
    WaitFor([&] { return !scrembler->Busy(); }, 600000);
    WaitFor([&] { return peer.canReadLine(); }, 600000);
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    peer.waitForFinished(600000);
    const QList<QByteArray> report = peer.readAllStandardOutput().split('\n');
    const int received = report.value(0).mid(5).toInt();
    const QByteArray tail = QByteArray::fromHex(report.value(1).mid(5));
    const bool exact = tail.toStdString() == Line().substr(kCharacters - 1000) + "\r\n";
    std::printf("  %s: %.0f bits/s, %d of %d bits received, last 1000 characters %s\n",
        kind == TScremblerKind::Additive ? "additive" : "self-synchronising", received / seconds, received,
        bits, exact ? "exact" : "WRONG");
    return received / seconds;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("two processes, a %d-character line:\n", kCharacters);
    double additive = 0;
    double selfSync = 0;
    for (int run = 0; run < 3; ++run) {
        additive = std::max(additive, TwoCopies(TScremblerKind::Additive));
        selfSync = std::max(selfSync, TwoCopies(TScremblerKind::SelfSynchronising));
    }
    std::printf("best of 3: additive %.0f bits/s, self-synchronising %.0f bits/s, ratio %.2f\n", additive,
        selfSync, selfSync / additive);
    return 0;
}
