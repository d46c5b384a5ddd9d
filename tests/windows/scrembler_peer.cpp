// The other copy of the program for two-process tests and the benchmark:
// a descrambler with its own link on a free loopback port.
//
//   scrembler_peer START_VALUE BITS TIMEOUT_MS [selfsync] [trust HEX]
//
// With "selfsync" the descrambler runs as the self-synchronising kind;
// with "trust HEX" its link takes only what the key HEX signed.
// Prints "port N" once listening, then waits until BITS bit datagrams have
// been dispatched (or TIMEOUT_MS passed) and prints "bits COUNT" and
// "text HEX", the descrambler's text as Windows-1251 bytes in hexadecimal,
// then "last NS", the CLOCK_MONOTONIC time in nanoseconds when the last bit
// had been dispatched, and "wait MS", the user interface's longest wait
// from the first bit on, and "dropped N", the datagrams its link threw away
// (for the benchmark).

#include "common/win1251.h"
#include "tests/support/wait.h"
#include "tests/support/ui_wait_probe.h"
#include "tests/support/workbench_host.h"
#include "windows/start_reg_edit.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool selfSync = false;
    std::string trustKey;
    bool usage = argc < 4;
    for (int i = 4; i < argc && !usage; ++i) {
        if (std::string_view(argv[i]) == "selfsync")
            selfSync = true;
        else if (std::string_view(argv[i]) == "trust" && i + 1 < argc)
            trustKey = argv[++i];
        else
            usage = true;
    }
    if (usage) {
        std::fputs("usage: scrembler_peer START_VALUE BITS TIMEOUT_MS [selfsync] [trust HEX]\n", stderr);
        return 2;
    }
    const int bits = std::atoi(argv[2]);
    TWorkbenchHost host;
    if (selfSync)
        host.Workbench.Kind = TScremblerKind::SelfSynchronising;
    if (!trustKey.empty()) {
        host.Settings.TrustKey = trustKey;
        host.Link.RestartService(0);
    }
    TForm_descrembler* form = host.OpenDescrembler();
    form->JvSpinEdit_Start_Reg->SetValue(std::atoi(argv[1]));
    std::printf("port %d\n", host.Link.ServicePort());
    std::fflush(stdout);

    TUiWaitProbe probe;
    WaitFor([&] { return host.BitsDispatched > 0; }, std::atoi(argv[3]));
    probe.Start();
    WaitFor([&] { return host.BitsDispatched >= bits; }, std::atoi(argv[3]));
    timespec last {};
    clock_gettime(CLOCK_MONOTONIC, &last);
    probe.Stop();
    WaitFor([&] { return !form->TextPending(); });
    const std::string text = ToWin1251(MemoText(form->Memo1));
    std::printf("bits %d\ntext %s\nlast %lld\nwait %.2f\ndropped %llu\nlost %llu\n", host.BitsDispatched,
        QByteArray::fromStdString(text).toHex().constData(), last.tv_sec * 1'000'000'000LL + last.tv_nsec,
        probe.LongestMilliseconds(), static_cast<unsigned long long>(host.Link.DroppedDatagrams()),
        static_cast<unsigned long long>(host.Link.LostDatagrams()));
    return 0;
}
