/*
 * Sorts captured datagrams into flows, one per ordered pair of endpoints, and appends their
 * payload bytes to one string. An entry records where its payload lies and which flow it belongs
 * to. Flows are found through a hash table of indices that grows before it is more than half full.
 * The readers stream a capture through Add and then copy how the reading ended into the result.
 */
#include "net/capture_flows.h"

#include "net/datagram_format.h"

#include <QFileInfo>
#include <algorithm>

namespace {

std::size_t Hash(TEndpoint from, TEndpoint to)
{
    // The two ends are mixed differently, so that a flow and its replies normally land in
    // different slots.
    std::uint64_t h = (std::uint64_t { from.Address } << 16 | from.Port) * 0x9E3779B97F4A7C15ULL;
    h ^= (std::uint64_t { to.Address } << 16 | to.Port) + 0x632BE59BD9B4E019ULL + (h << 6) + (h >> 2);
    return static_cast<std::size_t>(h ^ (h >> 29));
}

} // namespace

void TCaptureFlows::ReserveFor(std::uint64_t fileBytes)
{
    // The smallest record is a 16-byte header and a 28-byte IPv4 UDP
    // packet. Pages reserved and never filled cost no memory.
    const auto records = static_cast<std::size_t>(fileBytes / 44 + 1);
    m_entries.reserve(records);
    m_payloads.reserve(static_cast<std::size_t>(fileBytes));
}

void TCaptureFlows::Grow()
{
    // The size stays a power of two, which the mask size - 1 relies on.
    const std::size_t size = std::max<std::size_t>(64, m_slots.size() * 2);
    m_slots.assign(size, 0);
    for (std::uint32_t i = 0; i < m_flows.size(); ++i) {
        std::size_t slot = Hash(m_flows[i].From, m_flows[i].To) & (size - 1);
        while (m_slots[slot] != 0)
            slot = (slot + 1) & (size - 1);
        m_slots[slot] = i + 1;
    }
}

std::uint32_t TCaptureFlows::FlowIndex(TEndpoint from, TEndpoint to)
{
    // Empty slots are what ends the probe below. With 64 slots and 32 flows, 33 * 2 exceeds 64 and
    // the table doubles first.
    if ((m_flows.size() + 1) * 2 > m_slots.size())
        Grow();
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = Hash(from, to) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t taken = m_slots[slot];
        if (taken == 0) {
            m_flows.push_back(TCaptureFlow { from, to });
            m_slots[slot] = static_cast<std::uint32_t>(m_flows.size());
            return static_cast<std::uint32_t>(m_flows.size() - 1);
        }
        const TCaptureFlow& flow = m_flows[taken - 1];
        if (flow.From == from && flow.To == to)
            return taken - 1;
    }
}

void TCaptureFlows::Add(const TCapturedDatagram& datagram)
{
    const std::uint32_t index = FlowIndex(datagram.From, datagram.To);
    TCaptureFlow& flow = m_flows[index];
    ++flow.Datagrams;
    flow.Bits += BitOf(datagram.Payload).has_value();
    flow.Chats += ChatMessageOf(datagram.Payload).has_value();
    // The offset is the length before the append below, so this entry must be made first.
    m_entries.push_back(TEntry {
        datagram.TimeUs, m_payloads.size(), static_cast<std::uint32_t>(datagram.Payload.size()), index });
    m_payloads += datagram.Payload;
}

TCaptureFlows CaptureFlows(const std::vector<TCapturedDatagram>& datagrams)
{
    TCaptureFlows flows;
    for (const TCapturedDatagram& datagram : datagrams)
        flows.Add(datagram);
    return flows;
}

namespace {

// Cancelled is not carried over: after a cancelled reading the flows are partial, and the caller
// has to look at its own Cancel flag.
TCaptureFlows Finished(TCaptureFlows flows, const TCaptureEnd& end)
{
    flows.Cut = end.Cut;
    flows.Records = end.Records;
    return flows;
}

} // namespace

TCaptureFlows ReadCaptureFlows(const QString& path, TCaptureReading* reading)
{
    TCaptureFlows flows;
    flows.ReserveFor(static_cast<std::uint64_t>(std::max<qint64>(0, QFileInfo(path).size())));
    const TCaptureEnd end = ReadCaptureInto(
        path, [&](TCapturedDatagram&& d) { flows.Add(d); }, reading);
    return Finished(std::move(flows), end);
}

TCaptureFlows ReadCaptureFlows(std::FILE* stream, const QString& name, TCaptureReading* reading)
{
    TCaptureFlows flows;
    const TCaptureEnd end = ReadCaptureInto(
        stream, name, [&](TCapturedDatagram&& d) { flows.Add(d); }, reading);
    return Finished(std::move(flows), end);
}

QString EndpointText(TEndpoint endpoint)
{
    return QStringLiteral("%1:%2").arg(DottedQuad(endpoint.Address)).arg(endpoint.Port);
}
