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
// with every datagram kept once in the order of the file, read back in
// that order by a TCaptureWalk. Adding a datagram takes constant time,
// whatever the number of flows; each takes 12 bytes besides its payload
// (its time as the step from the one before, its flow's number, a short
// payload such as a bit's in place).
class TCaptureFlows final {
public:
    void Add(const TCapturedDatagram& datagram);
    // Room for a file of this many bytes, taken as it is filled.
    void ReserveFor(std::uint64_t fileBytes);

    const std::vector<TCaptureFlow>& Flows() const { return m_flows; }
    std::size_t Size() const { return m_entries.size(); }

    bool Cut = false; // the file ended inside its last record
    std::size_t Records = 0; // complete records of the file

private:
    friend class TCaptureWalk;
    static constexpr std::uint32_t kFarStep = 0xFFFFFFFF; // the time is the next of m_farTimes
    static constexpr std::uint8_t kInPlace = 0x80; // | the number of bytes in Bytes
    struct TEntry {
        std::uint32_t StepUs; // since the datagram before
        std::uint32_t Flow;
        // In place: the payload's bytes; else its length in m_payloads,
        // least significant byte first.
        char Bytes[3];
        std::uint8_t Form; // kInPlace | length, or 0
    };
    static_assert(sizeof(TEntry) == 12);
    std::uint32_t FlowIndex(TEndpoint from, TEndpoint to);
    void Grow();

    std::vector<TEntry> m_entries;
    std::string m_payloads;
    // The times that are no step forward of less than 71 minutes from the
    // one before (the first, a time going back), in the order of the file.
    std::vector<std::int64_t> m_farTimes;
    std::int64_t m_lastUs = 0;
    std::vector<TCaptureFlow> m_flows;
    // Open addressing over m_flows: flow index + 1, 0 for an empty slot.
    std::vector<std::uint32_t> m_slots;
};

// The datagrams of a capture one after the other in the order of the file,
// from the first. The capture must not grow meanwhile.
class TCaptureWalk final {
public:
    explicit TCaptureWalk(const TCaptureFlows& capture);

    bool AtEnd() const { return m_index >= m_capture->m_entries.size(); }
    std::size_t Index() const { return m_index; }
    std::int64_t TimeUs() const { return m_timeUs; }
    std::uint32_t Flow() const { return m_capture->m_entries[m_index].Flow; }
    std::string_view Payload() const;
    void Next();

private:
    void Enter();

    const TCaptureFlows* m_capture;
    std::size_t m_index = 0;
    std::int64_t m_timeUs = 0;
    std::uint64_t m_at = 0; // of the payload in m_payloads
    std::size_t m_far = 0; // the next of m_farTimes
};

TCaptureFlows CaptureFlows(const std::vector<TCapturedDatagram>& datagrams);

// Reads a capture file straight into its flows (see ReadCaptureInto).
TCaptureFlows ReadCaptureFlows(const QString& path, TCaptureReading* reading = nullptr);
TCaptureFlows ReadCaptureFlows(std::FILE* stream, const QString& name, TCaptureReading* reading = nullptr);

// "127.0.0.1:7705"
QString EndpointText(TEndpoint endpoint);
