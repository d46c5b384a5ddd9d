// A capture file of any bytes read and split into its flows, as the replay
// window opens it: every datagram lands in exactly one flow, the flows'
// counts add up, and every payload is one the file carried.
#include "net/capture_flows.h"
#include "net/capture_reader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::FILE* stream = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (!stream)
        return 0;
    TCaptureFlows flows;
    flows.ReserveFor(size);
    try {
        const TCaptureEnd end = ReadCaptureInto(
            stream, QStringLiteral("fuzz.pcap"), [&](TCapturedDatagram&& datagram) { flows.Add(datagram); });
        flows.Cut = end.Cut;
    } catch (const std::exception&) {
        return 0; // a damaged file is refused with a message
    }
    std::uint64_t counted = 0;
    for (const TCaptureFlow& flow : flows.Flows()) {
        counted += flow.Datagrams;
        if (flow.Bits + flow.Chats > flow.Datagrams)
            std::abort();
    }
    if (counted != flows.Size())
        std::abort();
    for (TCaptureWalk walk(flows); !walk.AtEnd(); walk.Next()) {
        if (walk.Flow() >= flows.Flows().size() || walk.Payload().size() > size)
            std::abort();
    }
    return 0;
}
