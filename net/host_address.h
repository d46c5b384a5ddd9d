#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>

// An IPv4 address in host byte order (127.0.0.1 is 0x7F000001).
using TIPv4 = std::uint32_t;

// The address a Host setting stands for: "localhost" in any letter case
// is 127.0.0.1; four dot-separated whole numbers 0..255 are used as they
// stand; any other text is looked up by name and its first IPv4 address
// is taken. Throws SocketError 11001 "Host not found." when there is none.
TIPv4 ResolveHost(std::string_view host);

// The address host stands for without a lookup: "localhost" or a dotted
// quad as above; nothing for a name that needs looking up.
std::optional<TIPv4> HostLiteral(std::string_view host);

// "127.0.0.1" for 0x7F000001.
QString DottedQuad(TIPv4 address);

// A dotted quad as above, or nothing.
bool ParseDottedQuad(std::string_view text, TIPv4& address);

constexpr bool IsLoopback(TIPv4 address)
{
    return (address >> 24) == 127;
}
