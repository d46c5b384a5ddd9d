#pragma once

#include "net/datagram_tap.h"

#include <QString>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// One UDP datagram of a capture file, with the time it was captured.
struct TCapturedDatagram {
    std::int64_t TimeUs = 0; // microseconds since 1970
    TEndpoint From;
    TEndpoint To;
    std::string Payload;
};

// How far a reading has come, and a request to give it up: shared between
// the thread that reads and the one that shows it.
struct TCaptureReading {
    std::atomic<std::uint64_t> BytesRead { 0 };
    std::atomic<bool> Cancel { false };
};

// What a reading found besides its datagrams.
struct TCaptureEnd {
    std::size_t Records = 0; // complete records read
    bool Cut = false; // the file ends inside a record: a capture cut short by a crash
    bool Cancelled = false;
};

using TDatagramSink = std::function<void(TCapturedDatagram&&)>;

// Reads every IPv4 UDP datagram of a capture file, classic or pcapng, whose
// frames are raw IPv4, Ethernet, Linux cooked (v1 or v2) or BSD loopback,
// and hands each to take in the order of the file; other packets (IPv6,
// TCP, fragments) are passed over. A file that ends inside its last record
// gives every complete record and says it was cut. A damaged or unreadable
// file throws TAppError naming the file and the reason. The stream is
// closed in any case; name stands for it in error texts.
TCaptureEnd ReadCaptureInto(
    std::FILE* stream, const QString& name, const TDatagramSink& take, TCaptureReading* reading = nullptr);
TCaptureEnd ReadCaptureInto(
    const QString& path, const TDatagramSink& take, TCaptureReading* reading = nullptr);

// The datagrams of every complete record, all at once.
std::vector<TCapturedDatagram> ReadCapture(const QString& path);
std::vector<TCapturedDatagram> ReadCapture(std::FILE* stream, const QString& name);
