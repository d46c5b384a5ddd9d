#pragma once

#include "net/datagram_tap.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

typedef struct pcap pcap_t;
typedef struct pcap_dumper pcap_dumper_t;

// Records every datagram it is shown into a classic capture file (libpcap,
// raw IPv4 packets with their UDP headers), so that Wireshark and tcpdump
// read what this copy sent and received. A datagram this copy sends to
// itself crosses the wire once and is recorded once, though both its ends
// see it. The link's threads only queue a
// copy; a writer thread of its own, waking at intervals rather than at
// every datagram, puts the records into the file. When a
// write fails the file is cut back to its last whole record, so it stays
// readable, and nothing more is written: Failure() then says why.
// Datagrams the link refused (a stranger's) are counted, not written, so
// that a flood cannot fill the disk; a lesson on attacks may keep a
// bounded sample of them.
class TCaptureWriter final : public TDatagramTap {
public:
    // The sample of refused datagrams a recording may keep.
    static constexpr std::uint64_t kRefusedSample = 10000;

    // Creates (or replaces) the file; throws TAppError when it cannot.
    // refusedKept: how many refused datagrams are written (the first ones).
    explicit TCaptureWriter(const QString& path, std::uint64_t refusedKept = 0);
    ~TCaptureWriter();

    TCaptureWriter(const TCaptureWriter&) = delete;
    TCaptureWriter& operator=(const TCaptureWriter&) = delete;

    void Sent(TEndpoint from, TEndpoint to, std::string_view datagram) override;
    void Received(TEndpoint from, TEndpoint to, std::string_view datagram, bool accepted) override;

    // Writes what is still queued and closes the file. Later datagrams are
    // ignored.
    void Close();

    const QString& Path() const { return m_path; }
    // Datagrams that are in the file for good.
    std::uint64_t Written() const { return m_written.load(); }
    // Refused datagrams seen while recording, written or not.
    std::uint64_t Refused() const { return m_refused.load(); }
    bool Failed() const { return m_failed.load(); }
    // The error text once a write failed, empty before.
    QString Failure() const;

private:
    struct TRecord {
        std::int64_t Seconds;
        std::int32_t Microseconds;
        TEndpoint From;
        TEndpoint To;
        std::string Datagram;
    };

    void Queue(TEndpoint from, TEndpoint to, std::string_view datagram, bool sent);
    // True when the other end already recorded this very datagram.
    bool SeenFromTheOtherEnd(std::uint64_t key, bool sent);
    void Run();
    bool WriteBatch(const std::vector<TRecord>& batch);
    void Fail(const QString& reason);

    const QString m_path;
    pcap_t* m_pcap = nullptr;
    pcap_dumper_t* m_dumper = nullptr;
    long m_goodSize = 0; // the file's length after its last whole record

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<TRecord> m_pending;
    std::size_t m_pendingBytes = 0;
    // Datagrams seen at one end whose twin at the other end has not come
    // (yet, or ever: those of other peers), the oldest forgotten first.
    // Index 0 waits for a sent end, 1 for a received one.
    std::unordered_map<std::uint64_t, int> m_unmatched[2];
    // Entries of the order that were paired before they were forgotten.
    std::unordered_map<std::uint64_t, int> m_paired[2];
    std::deque<std::pair<int, std::uint64_t>> m_unmatchedOrder;
    bool m_closing = false;
    QString m_failure;

    const std::uint64_t m_refusedKept;
    std::atomic<std::uint64_t> m_refused { 0 };
    std::atomic<std::uint64_t> m_written { 0 };
    std::atomic<bool> m_failed { false };
    std::thread m_thread;
};
