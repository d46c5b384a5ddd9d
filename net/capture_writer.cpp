#include "net/capture_writer.h"

#include "common/app_error.h"
#include "net/ipv4_udp_frame.h"
#include "platform/files.h"
#include "platform/system_error.h"

#include <QCoreApplication>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <pcap/pcap.h>

namespace {

// What may wait for the writer thread before the recording gives up
// rather than grow without end (a disk far slower than the link).
constexpr std::size_t kMaxPendingBytes = 256 * 1024 * 1024;
constexpr std::size_t kStreamBuffer = 256 * 1024;
// The writer thread's turn: it is not woken per datagram, which would cost
// the link's threads a system call each.
constexpr auto kWriteInterval = std::chrono::milliseconds(10);
// Far more datagrams than can be in flight between the two ends of one copy.
constexpr std::size_t kMaxUnmatched = 65536;

// Takes one from key's count; false when there was none.
bool TakeOne(std::unordered_map<std::uint64_t, int>& counts, std::uint64_t key)
{
    const auto found = counts.find(key);
    if (found == counts.end())
        return false;
    if (--found->second == 0)
        counts.erase(found);
    return true;
}

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value)
{
    return (hash ^ value) * 0x100000001B3ull;
}

// Tells datagrams apart by their ends and bytes.
std::uint64_t KeyOf(TEndpoint from, TEndpoint to, std::string_view datagram)
{
    std::uint64_t key = std::hash<std::string_view> {}(datagram);
    key = Mix(key, (std::uint64_t { from.Address } << 16) | from.Port);
    return Mix(key, (std::uint64_t { to.Address } << 16) | to.Port);
}

QString SystemText(int error)
{
    // The C library says "Input/output error" or "Disk quota exceeded" for
    // what a teacher knows as a full disk.
    if (IsNoRoomLeft(error))
        return QCoreApplication::translate("CaptureWriter", "Нет места на диске");
    return CLibraryErrorText(error);
}

} // namespace

TCaptureWriter::TCaptureWriter(const QString& path, std::uint64_t refusedKept)
    : m_path(path)
    , m_refusedKept(refusedKept)
{
    const auto cannot = [&](const QString& reason) {
        return TAppError(
            QCoreApplication::translate("CaptureWriter", "Не удалось создать файл записи «%1»: %2")
                .arg(path, reason));
    };
    std::FILE* file = nullptr;
    if (const int error = CreateStream(path, file))
        throw cannot(SystemText(error));
    // Large writes: the writer thread then rarely enters the system.
    std::setvbuf(file, nullptr, _IOFBF, kStreamBuffer);
    m_pcap = pcap_open_dead(DLT_RAW, 65535);
    m_dumper = m_pcap ? pcap_dump_fopen(m_pcap, file) : nullptr;
    if (!m_dumper || pcap_dump_flush(m_dumper) != 0) {
        const int error = errno;
        const QString reason
            = m_pcap && !m_dumper ? QString::fromLocal8Bit(pcap_geterr(m_pcap)) : SystemText(error);
        if (m_dumper)
            pcap_dump_close(m_dumper);
        else
            std::fclose(file);
        if (m_pcap)
            pcap_close(m_pcap);
        throw cannot(reason);
    }
    m_goodSize = pcap_dump_ftell(m_dumper);
    m_thread = std::thread([this] { Run(); });
}

TCaptureWriter::~TCaptureWriter()
{
    Close();
}

void TCaptureWriter::Sent(TEndpoint from, TEndpoint to, std::string_view datagram)
{
    Queue(from, to, datagram, true);
}

void TCaptureWriter::Received(TEndpoint from, TEndpoint to, std::string_view datagram, bool accepted)
{
    if (!accepted && m_refused.fetch_add(1) >= m_refusedKept)
        return;
    Queue(from, to, datagram, false);
}

// The receive thread may see a datagram to oneself before the sender's
// call comes, so either end may come first.
bool TCaptureWriter::SeenFromTheOtherEnd(std::uint64_t key, bool sent)
{
    const int otherEnd = sent ? 0 : 1;
    if (TakeOne(m_unmatched[otherEnd], key)) {
        // The oldest of this key's waiting entries is the one paired; its
        // place in the order is now stale.
        ++m_paired[otherEnd][key];
        return true;
    }
    ++m_unmatched[1 - otherEnd][key];
    m_unmatchedOrder.emplace_back(1 - otherEnd, key);
    if (m_unmatchedOrder.size() > kMaxUnmatched) {
        const auto [side, oldKey] = m_unmatchedOrder.front();
        m_unmatchedOrder.pop_front();
        // A stale place goes without touching the entries still waiting.
        if (!TakeOne(m_paired[side], oldKey))
            TakeOne(m_unmatched[side], oldKey);
    }
    return false;
}

void TCaptureWriter::Queue(TEndpoint from, TEndpoint to, std::string_view datagram, bool sent)
{
    const std::uint64_t key = KeyOf(from, to, datagram);
    const std::int64_t now = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    TRecord record { now / 1'000'000, static_cast<std::int32_t>(now % 1'000'000), from, to, std::string(datagram) };
    {
        const std::lock_guard lock(m_mutex);
        if (m_closing || m_failed.load() || SeenFromTheOtherEnd(key, sent))
            return;
        // A record costs its bookkeeping as well as its bytes: a flood of
        // one-byte bits must meet the bound too.
        const std::size_t cost = sizeof(TRecord) + record.Datagram.size();
        if (m_pendingBytes + cost > kMaxPendingBytes) {
            m_failure
                = QCoreApplication::translate("CaptureWriter", "Запись в файл «%1» не успевает за каналом")
                      .arg(m_path);
            m_failed = true;
            m_wake.notify_one();
            return;
        }
        m_pendingBytes += cost;
        m_pending.push_back(std::move(record));
    }
}

void TCaptureWriter::Close()
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_closing)
            return;
        m_closing = true;
    }
    m_wake.notify_one();
    m_thread.join();
    pcap_dump_close(m_dumper);
    pcap_close(m_pcap);
}

QString TCaptureWriter::Failure() const
{
    const std::lock_guard lock(m_mutex);
    return m_failure;
}

void TCaptureWriter::Run()
{
    std::vector<TRecord> batch;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait_for(lock, kWriteInterval, [&] { return m_closing || m_failed.load(); });
            if (m_failed.load())
                return;
            batch.swap(m_pending);
            m_pendingBytes = 0;
            if (batch.empty() && m_closing)
                return;
        }
        if (!batch.empty() && !WriteBatch(batch))
            return;
        batch.clear();
    }
}

// The whole batch goes to the file and is flushed; only then do its
// records count as written.
bool TCaptureWriter::WriteBatch(const std::vector<TRecord>& batch)
{
    for (const TRecord& record : batch) {
        const std::string frame = Ipv4UdpFrame(record.From, record.To, record.Datagram);
        pcap_pkthdr header {};
        header.ts.tv_sec = static_cast<decltype(header.ts.tv_sec)>(record.Seconds);
        header.ts.tv_usec = record.Microseconds;
        header.caplen = header.len = static_cast<bpf_u_int32>(frame.size());
        pcap_dump(
            reinterpret_cast<u_char*>(m_dumper), &header, reinterpret_cast<const u_char*>(frame.data()));
    }
    std::FILE* file = pcap_dump_file(m_dumper);
    errno = 0;
    if (pcap_dump_flush(m_dumper) != 0 || std::ferror(file)) {
        const int error = errno != 0 ? errno : EIO;
        // A record cut in the middle would make the file unreadable from
        // there on; what was whole before stays.
        (void)CutStreamBack(file, m_goodSize);
        Fail(QCoreApplication::translate("CaptureWriter", "Не удалось записать в файл «%1»: %2")
                 .arg(m_path, SystemText(error)));
        return false;
    }
    m_goodSize = pcap_dump_ftell(m_dumper);
    m_written += batch.size();
    return true;
}

void TCaptureWriter::Fail(const QString& reason)
{
    const std::lock_guard lock(m_mutex);
    m_failure = reason;
    m_failed = true;
    m_pending.clear();
    m_pendingBytes = 0;
}
