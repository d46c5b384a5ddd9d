#include "net/capture_flows.h"

#include <algorithm>

bool IsBitDatagram(std::string_view datagram)
{
    return datagram.size() >= 2 && datagram[0] == 's' && datagram[1] >= '0' && datagram[1] <= '9';
}

bool IsChatDatagram(std::string_view datagram)
{
    if (datagram.size() < 3 || datagram[0] != 'c')
        return false;
    const std::size_t length = static_cast<std::uint8_t>(datagram[1])
        + 256 * std::size_t { static_cast<std::uint8_t>(datagram[2]) };
    return datagram.size() >= 3 + length;
}

std::vector<TCaptureFlow> CaptureFlows(const std::vector<TCapturedDatagram>& datagrams)
{
    std::vector<TCaptureFlow> flows;
    for (const TCapturedDatagram& datagram : datagrams) {
        auto flow = std::find_if(flows.begin(), flows.end(),
            [&](const TCaptureFlow& f) { return f.From == datagram.From && f.To == datagram.To; });
        if (flow == flows.end())
            flow = flows.insert(flows.end(), TCaptureFlow { datagram.From, datagram.To, {}, 0, 0 });
        flow->Datagrams.push_back(datagram);
        flow->Bits += IsBitDatagram(datagram.Payload);
        flow->Chats += IsChatDatagram(datagram.Payload);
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
