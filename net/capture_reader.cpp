#include "net/capture_reader.h"

#include "common/app_error.h"
#include "common/file_io.h"
#include "platform/files.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <pcap/pcap.h>
#include <string_view>

namespace {

constexpr std::uint16_t kEtherIpv4 = 0x0800;
constexpr std::uint16_t kEtherVlan = 0x8100;
constexpr std::uint16_t kEtherQinQ = 0x88A8;
constexpr std::uint8_t kProtocolUdp = 17;
constexpr std::size_t kReadBuffer = 1 << 20;

// Thrown where the file's name is not known; ReadCaptureInto catches it and adds the name.
class TDamaged final : public std::exception {
public:
    explicit TDamaged(QString reason)
        : Reason(std::move(reason))
    {
    }
    QString Reason;
};

// Network byte order: bytes 08 00 give 0x0800. The caller must have checked that at + 1 lies
// inside bytes.
std::uint16_t Get16(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(
        (static_cast<std::uint8_t>(bytes[at]) << 8) | static_cast<std::uint8_t>(bytes[at + 1]));
}

std::uint32_t Get32(std::string_view bytes, std::size_t at)
{
    return (std::uint32_t { Get16(bytes, at) } << 16) | Get16(bytes, at + 2);
}

// The IPv4 packet a frame carries, or nothing when it carries another
// protocol.
std::optional<std::string_view> Ipv4Packet(int linkType, std::string_view frame)
{
    std::size_t at = 0;
    std::uint16_t type = 0;
    switch (linkType) {
    case DLT_RAW:
    case DLT_IPV4:
        return frame.empty() || (static_cast<std::uint8_t>(frame[0]) >> 4) != 4 ? std::nullopt
                                                                                : std::optional(frame);
    case DLT_EN10MB:
        if (frame.size() < 14)
            return std::nullopt;
        type = Get16(frame, 12);
        at = 14;
        // A VLAN tag puts 4 bytes before the real type: with one tag the type is read at 16 and
        // the packet begins at 18. A frame that ends inside a tag keeps the tag's type and is
        // passed over below.
        while ((type == kEtherVlan || type == kEtherQinQ) && frame.size() >= at + 4) {
            type = Get16(frame, at + 2);
            at += 4;
        }
        break;
    case DLT_LINUX_SLL:
        if (frame.size() < 16)
            return std::nullopt;
        type = Get16(frame, 14);
        at = 16;
        break;
    case DLT_LINUX_SLL2:
        if (frame.size() < 20)
            return std::nullopt;
        type = Get16(frame, 0);
        at = 20;
        break;
    case DLT_NULL:
    case DLT_LOOP: {
        // The address family, in the byte order of the machine that
        // captured it (DLT_NULL) or in network order (DLT_LOOP).
        if (frame.size() < 4)
            return std::nullopt;
        const std::uint32_t family = Get32(frame, 0);
        // IPv4 is family 2. Bytes 00 00 00 02 read as 2, and 02 00 00 00 from a little-endian
        // machine as 0x02000000, so either order is accepted.
        if (family != 2 && family != 0x02000000)
            return std::nullopt;
        return frame.substr(4);
    }
    default:
        return std::nullopt;
    }
    if (type != kEtherIpv4)
        return std::nullopt;
    return frame.substr(at);
}

// The UDP datagram of a whole IPv4 packet. Fragments are passed over: a
// datagram is only taken whole.
std::optional<TCapturedDatagram> UdpDatagram(std::string_view packet, int record)
{
    if (packet.size() < 20)
        return std::nullopt;
    // The low four bits count 32-bit words: 0x45 gives 5 * 4 = 20 bytes.
    const std::size_t headerLength = (static_cast<std::uint8_t>(packet[0]) & 0x0F) * 4;
    const std::size_t totalLength = Get16(packet, 2);
    if (static_cast<std::uint8_t>(packet[9]) != kProtocolUdp || headerLength < 20)
        return std::nullopt;
    const std::uint16_t fragment = Get16(packet, 6);
    // The flag marks the fragments before the last and the offset those after the first, so it
    // takes both tests to catch them.
    if ((fragment & 0x2000) != 0 || (fragment & 0x1FFF) != 0)
        return std::nullopt;
    // Past this check the UDP header lies inside the packet, which the reads below depend on.
    if (totalLength > packet.size() || totalLength < headerLength + 8)
        throw TDamaged(QCoreApplication::translate(
            "CaptureReader", "пакет записи %1 короче, чем указано в его заголовке")
                           .arg(record));
    // Cutting at the total length drops Ethernet padding: a 2-byte payload makes a packet of 30
    // bytes, yet a 60-byte frame leaves 46.
    const std::string_view udp = packet.substr(headerLength, totalLength - headerLength);
    const std::size_t udpLength = Get16(udp, 4);
    if (udpLength < 8 || udpLength > udp.size())
        throw TDamaged(QCoreApplication::translate(
            "CaptureReader", "датаграмма записи %1 короче, чем указано в её заголовке")
                           .arg(record));
    TCapturedDatagram datagram;
    datagram.From = { Get32(packet, 12), Get16(udp, 0) };
    datagram.To = { Get32(packet, 16), Get16(udp, 2) };
    datagram.Payload.assign(udp.substr(8, udpLength - 8));
    return datagram;
}

// A record's time in microseconds, held at the ends of the range where a
// damaged or hostile file gives a time no clock can reach.
std::int64_t MicrosecondsOf(const timeval& time)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    const std::int64_t seconds = time.tv_sec;
    const std::int64_t fraction = time.tv_usec;
    std::int64_t result = 0;
    if (__builtin_mul_overflow(seconds, std::int64_t { 1'000'000 }, &result)
        || __builtin_add_overflow(result, fraction, &result))
        return seconds < 0 ? kMin : kMax;
    return result;
}

// Keep this list in step with Ipv4Packet: a type listed only here would have its frames skipped
// without an error.
bool Supported(int linkType)
{
    switch (linkType) {
    case DLT_RAW:
    case DLT_IPV4:
    case DLT_EN10MB:
    case DLT_LINUX_SLL:
    case DLT_LINUX_SLL2:
    case DLT_NULL:
    case DLT_LOOP:
        return true;
    default:
        return false;
    }
}

TCaptureEnd ReadAll(pcap_t* pcap, const TDatagramSink& take, TCaptureReading* reading)
{
    const int linkType = pcap_datalink(pcap);
    if (!Supported(linkType)) {
        const char* name = pcap_datalink_val_to_name(linkType);
        throw TDamaged(QCoreApplication::translate("CaptureReader",
            "кадры вида %1 не поддерживаются (нужны IPv4, Ethernet, Linux cooked или BSD loopback)")
                           .arg(name ? QString::fromLatin1(name) : QString::number(linkType)));
    }
    std::FILE* stream = pcap_file(pcap);
    TCaptureEnd end;
    pcap_pkthdr* header = nullptr;
    const u_char* data = nullptr;
    for (int record = 1;; ++record) {
        if (reading) {
            if (reading->Cancel.load(std::memory_order_relaxed)) {
                end.Cancelled = true;
                return end;
            }
            if (record % 1024 == 0)
                reading->BytesRead.store(
                    static_cast<std::uint64_t>(std::max(0L, std::ftell(stream))), std::memory_order_relaxed);
        }
        const int result = pcap_next_ex(pcap, &header, &data);
        if (result == PCAP_ERROR_BREAK)
            return end;
        if (result != 1) {
            // A short read at the end of the file is a record cut short,
            // as a crash during a recording leaves it.
            if (stream && std::feof(stream) && !std::ferror(stream)) {
                end.Cut = true;
                return end;
            }
            throw TDamaged(QCoreApplication::translate("CaptureReader", "запись %1 повреждена (%2)")
                               .arg(record)
                               .arg(QString::fromLocal8Bit(pcap_geterr(pcap))));
        }
        if (header->caplen > header->len)
            throw TDamaged(
                QCoreApplication::translate("CaptureReader", "запись %1 длиннее своего кадра").arg(record));
        end.Records = static_cast<std::size_t>(record);
        const std::string_view frame(reinterpret_cast<const char*>(data), header->caplen);
        const auto packet = Ipv4Packet(linkType, frame);
        if (!packet)
            continue;
        auto datagram = UdpDatagram(*packet, record);
        if (!datagram)
            continue;
        datagram->TimeUs = MicrosecondsOf(header->ts);
        take(std::move(*datagram));
    }
}

TAppError Unreadable(const QString& name, const QString& reason)
{
    return TAppError(
        QCoreApplication::translate("CaptureReader", "Запись «%1» не прочитана: %2").arg(name, reason));
}

} // namespace

TCaptureEnd ReadCaptureInto(
    std::FILE* stream, const QString& name, const TDatagramSink& take, TCaptureReading* reading)
{
    char error[PCAP_ERRBUF_SIZE] = {};
    // Once opened, the stream belongs to pcap and pcap_close closes it, also when the sink throws.
    // If opening fails it is still ours, hence the fclose below.
    std::unique_ptr<pcap_t, decltype(&pcap_close)> pcap(
        pcap_fopen_offline_with_tstamp_precision(stream, PCAP_TSTAMP_PRECISION_MICRO, error), &pcap_close);
    if (!pcap) {
        std::fclose(stream);
        throw Unreadable(name,
            QCoreApplication::translate("CaptureReader", "это не файл записи pcap или pcapng (%1)")
                .arg(QString::fromLocal8Bit(error)));
    }
    try {
        return ReadAll(pcap.get(), take, reading);
    } catch (const TDamaged& damaged) {
        throw Unreadable(name, damaged.Reason);
    }
}

TCaptureEnd ReadCaptureInto(const QString& path, const TDatagramSink& take, TCaptureReading* reading)
{
    QString reason;
    std::FILE* stream = OpenReadStream(path, reason);
    if (!stream)
        throw Unreadable(path, reason);
    ReadByOneThread(stream, kReadBuffer);
    if (std::fgetc(stream) == EOF) {
        std::fclose(stream);
        throw Unreadable(path, QCoreApplication::translate("CaptureReader", "файл пуст"));
    }
    std::rewind(stream);
    return ReadCaptureInto(stream, path, take, reading);
}

// The TCaptureEnd is dropped, so the caller does not learn whether the file was cut short.
std::vector<TCapturedDatagram> ReadCapture(std::FILE* stream, const QString& name)
{
    std::vector<TCapturedDatagram> datagrams;
    ReadCaptureInto(stream, name, [&](TCapturedDatagram&& d) { datagrams.push_back(std::move(d)); });
    return datagrams;
}

std::vector<TCapturedDatagram> ReadCapture(const QString& path)
{
    std::vector<TCapturedDatagram> datagrams;
    ReadCaptureInto(path, [&](TCapturedDatagram&& d) { datagrams.push_back(std::move(d)); });
    return datagrams;
}
