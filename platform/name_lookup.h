#pragma once

#include <QString>
#include <cstdint>
#include <string>

enum class TLookupResult { Found, NotFound, TryAgain };

// The first IPv4 address of a host name through the system's resolver;
// failure holds the system's text for TryAgain.
TLookupResult LookUpIPv4(const std::string& host, std::uint32_t& address, QString& failure);
