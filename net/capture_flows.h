#pragma once

#include "net/capture_reader.h"

#include <cstddef>
#include <vector>

// The datagrams of a capture that went from one address and port to
// another, in the order of the file.
struct TCaptureFlow {
    TEndpoint From;
    TEndpoint To;
    std::vector<TCapturedDatagram> Datagrams;
    std::size_t Bits = 0; // bit datagrams: "s" and a digit
    std::size_t Chats = 0; // chat datagrams: "c", a length and that many bytes
};

// The flows of a capture, in the order of their first datagram.
std::vector<TCaptureFlow> CaptureFlows(const std::vector<TCapturedDatagram>& datagrams);

// "127.0.0.1:7705"
QString EndpointText(TEndpoint endpoint);
