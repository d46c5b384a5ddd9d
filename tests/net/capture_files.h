#pragma once

#include "net/capture_reader.h"
#include "net/ipv4_udp_frame.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <pcap/pcap.h>
#include <string>
#include <vector>

// Capture files as other tools write them: libpcap's own writer with the
// frame headers of Ethernet, Linux cooked (v1 and v2), BSD loopback or raw
// IPv4 around this program's datagrams.
inline std::string FrameOf(int linkType, const TCapturedDatagram& d)
{
    const std::string packet = Ipv4UdpFrame(d.From, d.To, d.Payload);
    switch (linkType) {
    case DLT_EN10MB: // destination, source, type IPv4
        return std::string("\x02\0\0\0\0\x01\x02\0\0\0\0\x02\x08\x00", 14) + packet;
    case DLT_LINUX_SLL: // packet type, address type and length, address, protocol
        return std::string("\0\0\0\x01\0\x06\x02\0\0\0\0\x01\0\0\x08\x00", 16) + packet;
    case DLT_LINUX_SLL2: // protocol, reserved, interface, address type, packet type, length, address
        return std::string("\x08\x00\0\0\0\0\0\x01\0\x01\0\x06\x02\0\0\0\0\x01\0\0", 20) + packet;
    case DLT_NULL: // AF_INET in the capturing machine's (here little-endian) order
        return std::string("\x02\0\0\0", 4) + packet;
    default:
        return packet;
    }
}

inline void WriteCapture(const QString& path, int linkType, const std::vector<std::string>& frames,
    std::int64_t startUs = 1'700'000'000'000'000, std::int64_t stepUs = 1000)
{
    pcap_t* pcap = pcap_open_dead(linkType, 65535);
    pcap_dumper_t* dumper = pcap_dump_open(pcap, QFile::encodeName(path).constData());
    std::int64_t time = startUs;
    for (const std::string& frame : frames) {
        pcap_pkthdr header {};
        header.ts.tv_sec = time / 1'000'000;
        header.ts.tv_usec = time % 1'000'000;
        header.caplen = header.len = static_cast<bpf_u_int32>(frame.size());
        pcap_dump(reinterpret_cast<u_char*>(dumper), &header, reinterpret_cast<const u_char*>(frame.data()));
        time += stepUs;
    }
    pcap_dump_close(dumper);
    pcap_close(pcap);
}

// The same with a time of its own for each frame, in microseconds.
inline void WriteCaptureAt(const QString& path, int linkType, const std::vector<std::string>& frames,
    const std::vector<std::int64_t>& timesUs)
{
    pcap_t* pcap = pcap_open_dead(linkType, 65535);
    pcap_dumper_t* dumper = pcap_dump_open(pcap, QFile::encodeName(path).constData());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        pcap_pkthdr header {};
        header.ts.tv_sec = timesUs[i] / 1'000'000;
        header.ts.tv_usec = timesUs[i] % 1'000'000;
        header.caplen = header.len = static_cast<bpf_u_int32>(frames[i].size());
        pcap_dump(
            reinterpret_cast<u_char*>(dumper), &header, reinterpret_cast<const u_char*>(frames[i].data()));
    }
    pcap_dump_close(dumper);
    pcap_close(pcap);
}

inline QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}
