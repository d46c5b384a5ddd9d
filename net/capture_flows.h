#pragma once

#include "net/capture_reader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The datagrams of a capture that went from one address and port to
// another.
struct TCaptureFlow {
    TEndpoint From;
    TEndpoint To;
    std::uint32_t Datagrams = 0;
    std::uint32_t Bits = 0; // bit datagrams: "s" and a digit
    std::uint32_t Chats = 0; // chat datagrams: "c", a length and that many bytes
};

// A capture split into its flows, in the order of their first datagram,
// with every datagram kept once in the order of the file. Adding a
// datagram takes constant time, whatever the number of flows; the whole
// takes about as much memory as the capture's file.
class TCaptureFlows final {
public:
    void Add(const TCapturedDatagram& datagram);
    // Room for a file of this many bytes, taken as it is filled.
    void ReserveFor(std::uint64_t fileBytes);

    const std::vector<TCaptureFlow>& Flows() const { return m_flows; }
    std::size_t Size() const { return m_entries.size(); }
    std::uint32_t FlowOf(std::size_t i) const { return m_entries[i].Flow; }
    std::int64_t TimeUs(std::size_t i) const { return m_entries[i].TimeUs; }
    std::string_view Payload(std::size_t i) const
    {
        return std::string_view(m_payloads).substr(m_entries[i].At, m_entries[i].Length);
    }

    bool Cut = false; // the file ended inside its last record
    std::size_t Records = 0; // complete records of the file

private:
    struct TEntry {
        std::int64_t TimeUs;
        std::uint64_t At;
        std::uint32_t Length;
        std::uint32_t Flow;
    };
    std::uint32_t FlowIndex(TEndpoint from, TEndpoint to);
    void Grow();

    std::vector<TEntry> m_entries;
    std::string m_payloads;
    std::vector<TCaptureFlow> m_flows;
    // Open addressing over m_flows: flow index + 1, 0 for an empty slot.
    std::vector<std::uint32_t> m_slots;
};

TCaptureFlows CaptureFlows(const std::vector<TCapturedDatagram>& datagrams);

// Reads a capture file straight into its flows (see ReadCaptureInto).
TCaptureFlows ReadCaptureFlows(const QString& path, TCaptureReading* reading = nullptr);
TCaptureFlows ReadCaptureFlows(std::FILE* stream, const QString& name, TCaptureReading* reading = nullptr);

// "127.0.0.1:7705"
QString EndpointText(TEndpoint endpoint);
