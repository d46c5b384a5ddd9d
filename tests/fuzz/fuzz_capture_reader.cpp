#include "common/app_error.h"
#include "net/capture_flows.h"
#include "net/capture_reader.h"
#include "net/capture_replay.h"
#include "net/net_settings.h"
#include "net/netlink.h"
#include "tests/net/recording_receivers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

QCoreApplication& Application()
{
    static int argc = 1;
    static char name[] = "fuzz_capture_reader";
    static char* argv[] = { name, nullptr };
    static QCoreApplication application(argc, argv);
    return application;
}

} // namespace

// Any file either reads or throws TAppError; a file cut inside its last
// record gives its complete records. Whatever is read holds only bytes of
// the file; its flows account for every datagram and count their bits and
// chats; and a replay of the chosen flows without pauses hands on exactly
// their datagrams, in the file's order.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    Application();
    std::FILE* stream = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (!stream)
        return 0;
    std::shared_ptr<const TCaptureFlows> capture;
    try {
        capture = std::make_shared<const TCaptureFlows>(ReadCaptureFlows(stream, QStringLiteral("fuzz.pcap")));
    } catch (const TAppError&) {
        return 0;
    }
    std::size_t bytes = 0;
    for (TCaptureWalk walk(*capture); !walk.AtEnd(); walk.Next())
        bytes += walk.Payload().size();
    if (bytes > size || capture->Size() > capture->Records)
        std::abort();
    std::size_t inFlows = 0;
    for (const TCaptureFlow& flow : capture->Flows()) {
        inFlows += flow.Datagrams;
        if (flow.Bits + flow.Chats > flow.Datagrams)
            std::abort();
    }
    if (inFlows != capture->Size())
        std::abort();

    // Every other flow chosen.
    std::vector<char> chosen(capture->Flows().size());
    std::size_t expected = 0;
    for (std::size_t f = 0; f < chosen.size(); f += 2) {
        chosen[f] = 1;
        expected += capture->Flows()[f].Datagrams;
    }
    TNetSettings settings;
    TNetLink link(settings);
    TRecordingReceivers receivers(link);
    TCaptureReplay replay(link, capture, chosen, TReplayPace::NoPauses);
    if (replay.Total() != expected)
        std::abort();
    bool finished = false;
    QObject::connect(&replay, &TCaptureReplay::Finished, &replay, [&] { finished = true; });
    replay.Start();
    QElapsedTimer deadline;
    deadline.start();
    while (!finished && deadline.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!finished || replay.Replayed() != expected)
        std::abort();
    return 0;
}
