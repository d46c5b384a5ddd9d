#pragma once

#include "net/datagram_tap.h"

#include <cstddef>
#include <string>
#include <string_view>

// A UDP datagram as it travels in an IPv4 packet: the 20-byte IPv4 header
// (no options, checksum filled in), the 8-byte UDP header (checksum filled
// in) and the payload. Capture files hold datagrams in this form.
std::string Ipv4UdpFrame(TEndpoint from, TEndpoint to, std::string_view payload);
