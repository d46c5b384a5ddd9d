// Opening in the replay window a capture of 100,000 and 1,000,000 flows
// (one bit datagram each, every one from an end of its own) and one of
// 10,000,000 bit datagrams in two flows: the time until its flows show,
// the user interface's longest wait meanwhile, and the memory the window
// holds, next to a bare libpcap read of the same file measured in the
// same run.
#include "core/scrembler_engine.h"
#include "lab/replay_window.h"
#include "net/ipv4_udp_frame.h"
#include "net/net_settings.h"
#include "net/netlink.h"
#include "tests/net/recording_receivers.h"
#include "tests/support/resident_memory.h"
#include "windows/workbench.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <pcap/pcap.h>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// datagrams bit datagrams from flows ends of their own, taking turns in
// runs of run datagrams (a character's bits), 50 microseconds apart.
void WriteFlows(const QString& path, int flows, int datagrams, int run)
{
    pcap_t* pcap = pcap_open_dead(DLT_RAW, 65535);
    pcap_dumper_t* dumper = pcap_dump_open(pcap, QFile::encodeName(path).constData());
    for (int i = 0; i < datagrams; ++i) {
        const int flow = i / run % flows;
        const std::string frame = Ipv4UdpFrame({ 0xC6120000u + static_cast<std::uint32_t>(flow / 50000),
                                                   static_cast<std::uint16_t>(10000 + flow % 50000) },
            { 0xC6120001u, 7705 }, i % 2 ? "s1" : "s0");
        pcap_pkthdr header {};
        const long long us = 1'700'000'000'000'000LL + 50LL * i;
        header.ts.tv_sec = static_cast<time_t>(us / 1'000'000);
        header.ts.tv_usec = static_cast<suseconds_t>(us % 1'000'000);
        header.caplen = header.len = static_cast<bpf_u_int32>(frame.size());
        pcap_dump(reinterpret_cast<u_char*>(dumper), &header, reinterpret_cast<const u_char*>(frame.data()));
    }
    pcap_dump_close(dumper);
    pcap_close(pcap);
}

// The time covers opening, reading every record and closing.
double BareReadMs(const QString& path)
{
    const auto start = Clock::now();
    char error[PCAP_ERRBUF_SIZE];
    pcap_t* pcap = pcap_open_offline(QFile::encodeName(path).constData(), error);
    pcap_pkthdr* header = nullptr;
    const u_char* data = nullptr;
    std::size_t bytes = 0;
    // Only 1 means a packet was read; end of file and a read error both end the loop.
    while (pcap_next_ex(pcap, &header, &data) == 1)
        bytes += header->caplen;
    pcap_close(pcap);
    if (bytes == 0)
        std::puts("(empty)");
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir dir;
    TNetSettings settings;
    TNetLink link(settings);
    TRecordingReceivers receivers(link);
    TWindowRegistry registry;
    TScremblerEngine scrembler;
    TDescremblerEngine descrembler;
    TWorkbench workbench { registry, link, scrembler, descrembler };
    QWidget window;
    TLessonReplay replay(window, workbench);

    std::printf("%-10s %12s %10s %14s %14s %18s %14s\n", "flows", "datagrams", "file MB", "bare read ms",
        "window ms", "longest wait ms", "window MB");
    const struct {
        int Flows, Datagrams, Run;
    } cases[] = { { 100'000, 100'000, 1 }, { 1'000'000, 1'000'000, 1 }, { 2, 10'000'000, 8 } };
    for (const auto& [flows, datagrams, run] : cases) {
        const QString path = dir.filePath(QStringLiteral("flows-%1-%2.pcap").arg(flows).arg(datagrams));
        WriteFlows(path, flows, datagrams, run);
        const double fileMb = static_cast<double>(QFile(path).size()) / 1e6;
        const double bareMs = BareReadMs(path);

        const long rssBefore = ResidentKiB();
        QElapsedTimer sinceTick;
        qint64 longestWait = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &tick,
            [&] { longestWait = std::max(longestWait, sinceTick.restart()); });
        const auto start = Clock::now();
        sinceTick.start();
        tick.start(1);
        TForm_replay* form = replay.Open(path);
        while (!form->Loaded())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        QCoreApplication::processEvents();
        const double windowMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        tick.stop();
        const long rssAfter = ResidentKiB();
        std::printf("%-10d %12d %10.1f %14.0f %14.0f %18lld %14.1f\n", form->Table_flows->model()->rowCount(),
            datagrams, fileMb, bareMs, windowMs, static_cast<long long>(longestWait),
            static_cast<double>(rssAfter - rssBefore) / 1024.0);
        std::fflush(stdout);
        delete form;
        QCoreApplication::processEvents();
        QFile::remove(path);
    }
    return 0;
}
