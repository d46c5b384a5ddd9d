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
    // A lesson's datagrams come in runs of one flow.
    if (!m_entries.empty()) {
        const std::uint32_t last = m_entries.back().Flow;
        if (m_flows[last].From == from && m_flows[last].To == to)
            return last;
    }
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

    TEntry entry { kFarStep, index, {}, 0 };
    const std::int64_t step = datagram.TimeUs - m_lastUs;
    if (!m_entries.empty() && step >= 0 && step < kFarStep)
        entry.StepUs = static_cast<std::uint32_t>(step);
    else
        m_farTimes.push_back(datagram.TimeUs);
    m_lastUs = datagram.TimeUs;
    const std::size_t length = datagram.Payload.size();
    if (length <= sizeof entry.Bytes) {
        std::copy(datagram.Payload.begin(), datagram.Payload.end(), entry.Bytes);
        entry.Form = static_cast<std::uint8_t>(kInPlace | length);
    } else {
        // A UDP payload is shorter than 2^24 bytes.
        for (std::size_t b = 0; b < sizeof entry.Bytes; ++b)
            entry.Bytes[b] = static_cast<char>(length >> (8 * b) & 0xFF);
        m_payloads += datagram.Payload;
    }
    m_entries.push_back(entry);
}

TCaptureWalk::TCaptureWalk(const TCaptureFlows& capture)
    : m_capture(&capture)
{
    Enter();
}

void TCaptureWalk::Enter()
{
    if (AtEnd())
        return;
    const TCaptureFlows::TEntry& entry = m_capture->m_entries[m_index];
    if (entry.StepUs == TCaptureFlows::kFarStep)
        m_timeUs = m_capture->m_farTimes[m_far++];
    else
        m_timeUs += entry.StepUs;
}

std::string_view TCaptureWalk::Payload() const
{
    const TCaptureFlows::TEntry& entry = m_capture->m_entries[m_index];
    if (entry.Form & TCaptureFlows::kInPlace)
        return std::string_view(entry.Bytes, std::size_t { entry.Form } & 0x7Fu);
    std::size_t length = 0;
    for (std::size_t b = 0; b < sizeof entry.Bytes; ++b)
        length |= std::size_t { static_cast<unsigned char>(entry.Bytes[b]) } << (8 * b);
    return std::string_view(m_capture->m_payloads).substr(static_cast<std::size_t>(m_at), length);
}

void TCaptureWalk::Next()
{
    const TCaptureFlows::TEntry& entry = m_capture->m_entries[m_index];
    if (!(entry.Form & TCaptureFlows::kInPlace))
        m_at += Payload().size();
    ++m_index;
    Enter();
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
