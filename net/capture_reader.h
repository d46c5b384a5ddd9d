#pragma once

#include "net/datagram_tap.h"

#include <QString>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// One UDP datagram of a capture file, with the time it was captured.
struct TCapturedDatagram {
    std::int64_t TimeUs = 0; // microseconds since 1970
    TEndpoint From;
    TEndpoint To;
    std::string Payload;
};

// Reads every IPv4 UDP datagram of a capture file, classic or pcapng, whose
// frames are raw IPv4, Ethernet, Linux cooked (v1 or v2) or BSD loopback;
// other packets (IPv6, TCP, fragments) are passed over. The whole file is
// read before anything is returned: a damaged or unreadable file throws
// TAppError naming the file and the reason.
std::vector<TCapturedDatagram> ReadCapture(const QString& path);

// The same from an open stream, which is closed in any case; name stands
// for it in error texts.
std::vector<TCapturedDatagram> ReadCapture(std::FILE* stream, const QString& name);
