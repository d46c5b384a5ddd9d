/*
 * Builds a whole IPv4 packet in one zero-filled string and writes the fields at their fixed
 * offsets, high byte first. The order matters for both checksums: each is summed while its own
 * field is still zero and after the other bytes it covers are in place.
 */
#include "net/ipv4_udp_frame.h"

#include "net/datagram_format.h"

#include <cstdint>

namespace {

constexpr std::uint8_t kProtocolUdp = 17;
constexpr std::uint8_t kTimeToLive = 64;

void Put16(std::string& frame, std::size_t at, std::uint32_t value)
{
    frame[at] = static_cast<char>((value >> 8) & 0xFF);
    frame[at + 1] = static_cast<char>(value & 0xFF);
}

void Put32(std::string& frame, std::size_t at, std::uint32_t value)
{
    Put16(frame, at, value >> 16);
    // Put16 keeps just the low 16 bits, so the upper half needs no masking.
    Put16(frame, at + 2, value);
}

// The one's complement sum of 16-bit words (RFC 1071), not yet folded.
std::uint32_t Sum16(std::string_view bytes, std::uint32_t sum = 0)
{
    // A largest datagram has 32,758 words, whose sum stays near 2.15 billion, so 32 bits hold it.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        sum += (static_cast<std::uint8_t>(bytes[i]) << 8) | static_cast<std::uint8_t>(bytes[i + 1]);
    // An odd last byte counts as the high half of a word padded with zero.
    if (bytes.size() % 2 != 0)
        sum += static_cast<std::uint8_t>(bytes.back()) << 8;
    return sum;
}

std::uint16_t Folded(std::uint32_t sum)
{
    // One fold can carry again: 0x1FFFF becomes 0x10000, then 1, and the complement is 0xFFFE.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum & 0xFFFF);
}

} // namespace

std::string Ipv4UdpFrame(TEndpoint from, TEndpoint to, std::string_view payload)
{
    // Beyond this size the 16-bit length fields would overflow, so the rest is cut.
    if (payload.size() > kMaxUdpPayload)
        payload = payload.substr(0, kMaxUdpPayload);
    const std::uint32_t udpLength = static_cast<std::uint32_t>(8 + payload.size());
    std::string frame(20 + udpLength, '\0');
    frame[0] = 0x45; // version 4, five header words
    Put16(frame, 2, 20 + udpLength);
    Put16(frame, 6, 0x4000); // don't fragment
    frame[8] = static_cast<char>(kTimeToLive);
    frame[9] = static_cast<char>(kProtocolUdp);
    Put32(frame, 12, from.Address);
    Put32(frame, 16, to.Address);
    Put16(frame, 10, Folded(Sum16(std::string_view(frame).substr(0, 20))));

    Put16(frame, 20, from.Port);
    Put16(frame, 22, to.Port);
    Put16(frame, 24, udpLength);
    frame.replace(28, payload.size(), payload);
    // The checksum covers a pseudo header of addresses, protocol and length.
    std::uint32_t sum = (from.Address >> 16) + (from.Address & 0xFFFF) + (to.Address >> 16)
        + (to.Address & 0xFFFF) + kProtocolUdp + udpLength;
    std::uint16_t checksum = Folded(Sum16(std::string_view(frame).substr(20), sum));
    // In UDP over IPv4 a zero checksum means none was computed, so a computed zero is sent as
    // 0xFFFF.
    Put16(frame, 26, checksum == 0 ? 0xFFFF : checksum);
    return frame;
}
