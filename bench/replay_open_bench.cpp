// Opening a capture of 100,000 and 1,000,000 flows (one bit datagram each,
// every one from an end of its own) in the replay window: the time until
// its flows show, the user interface's longest wait meanwhile, and the
// memory the window holds, next to a bare libpcap read of the same file
// measured in the same run.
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

void WriteFlows(const QString& path, int flows)
{
    pcap_t* pcap = pcap_open_dead(DLT_RAW, 65535);
    pcap_dumper_t* dumper = pcap_dump_open(pcap, QFile::encodeName(path).constData());
    for (int i = 0; i < flows; ++i) {
        const std::string frame = Ipv4UdpFrame({ 0xC6120000u + static_cast<std::uint32_t>(i / 50000),
                                                   static_cast<std::uint16_t>(10000 + i % 50000) },
            { 0xC6120001u, 7705 }, "s1");
        pcap_pkthdr header {};
        header.ts.tv_sec = 1'700'000'000 + i / 1000;
        header.caplen = header.len = static_cast<bpf_u_int32>(frame.size());
        pcap_dump(reinterpret_cast<u_char*>(dumper), &header, reinterpret_cast<const u_char*>(frame.data()));
    }
    pcap_dump_close(dumper);
    pcap_close(pcap);
}

double BareReadMs(const QString& path)
{
    const auto start = Clock::now();
    char error[PCAP_ERRBUF_SIZE];
    pcap_t* pcap = pcap_open_offline(QFile::encodeName(path).constData(), error);
    pcap_pkthdr* header = nullptr;
    const u_char* data = nullptr;
    std::size_t bytes = 0;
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

    std::printf("%-10s %10s %14s %14s %18s %14s\n", "flows", "file MB", "bare read ms", "window ms",
        "longest wait ms", "window MB");
    for (const int flows : { 100'000, 1'000'000 }) {
        const QString path = dir.filePath(QStringLiteral("flows-%1.pcap").arg(flows));
        WriteFlows(path, flows);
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
        std::printf("%-10d %10.1f %14.0f %14.0f %18lld %14.1f\n", form->Table_flows->model()->rowCount(),
            fileMb, bareMs, windowMs, static_cast<long long>(longestWait),
            static_cast<double>(rssAfter - rssBefore) / 1024.0);
        std::fflush(stdout);
        delete form;
        QCoreApplication::processEvents();
    }
    return 0;
}
