#include "common/app_error.h"
#include "net/capture_flows.h"
#include "net/capture_reader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Any file either reads whole or throws TAppError; whatever is read holds
// only bytes of the file, and its flows account for every datagram.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::FILE* stream = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (!stream)
        return 0;
    try {
        const auto datagrams = ReadCapture(stream, QStringLiteral("fuzz.pcap"));
        std::size_t bytes = 0;
        for (const auto& datagram : datagrams)
            bytes += datagram.Payload.size();
        if (bytes > size)
            std::abort();
        std::size_t inFlows = 0;
        for (const auto& flow : CaptureFlows(datagrams))
            inFlows += flow.Datagrams.size();
        if (inFlows != datagrams.size())
            std::abort();
    } catch (const TAppError&) {
    }
    return 0;
}
