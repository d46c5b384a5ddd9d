#include "net/capture_flows.h"

#include "net/datagram_format.h"

#include <algorithm>

std::vector<TCaptureFlow> CaptureFlows(const std::vector<TCapturedDatagram>& datagrams)
{
    std::vector<TCaptureFlow> flows;
    for (const TCapturedDatagram& datagram : datagrams) {
        auto flow = std::find_if(flows.begin(), flows.end(),
            [&](const TCaptureFlow& f) { return f.From == datagram.From && f.To == datagram.To; });
        if (flow == flows.end())
            flow = flows.insert(flows.end(), TCaptureFlow { datagram.From, datagram.To, {}, 0, 0 });
        flow->Datagrams.push_back(datagram);
        flow->Bits += BitOf(datagram.Payload).has_value();
        flow->Chats += ChatMessageOf(datagram.Payload).has_value();
    }
    return flows;
}

QString EndpointText(TEndpoint endpoint)
{
    const TIPv4 a = endpoint.Address;
    return QStringLiteral("%1.%2.%3.%4:%5")
        .arg(a >> 24)
        .arg((a >> 16) & 0xFF)
        .arg((a >> 8) & 0xFF)
        .arg(a & 0xFF)
        .arg(endpoint.Port);
}
