#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What the link speaks on the wire. A bit is "s" and its digit; a chat
// message is "c", its length in two bytes (low byte first) and the
// message. Anything else is no datagram of ours.

// The largest datagram there is: the most an IPv4 packet carries over UDP.
constexpr std::size_t kMaxUdpPayload = 65535 - 20 - 8;

std::string BitDatagram(int bit);
std::string ChatDatagram(std::string_view message);

// The digit a bit datagram carries (a peer may send any of 0 to 9).
std::optional<int> BitOf(std::string_view datagram);
// The message of a chat datagram. One cut shorter than its length says is
// none: only bytes the datagram carried may ever be shown.
std::optional<std::string_view> ChatMessageOf(std::string_view datagram);
