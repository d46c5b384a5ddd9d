#include "net/host_address.h"

#include "net/socket_error.h"
#include "platform/name_lookup.h"

#include <string>

namespace {

bool IsLocalhost(std::string_view host)
{
    constexpr std::string_view kLocalhost = "localhost";
    if (host.size() != kLocalhost.size())
        return false;
    for (std::size_t i = 0; i < host.size(); ++i) {
        const char c = host[i];
        // Folds ASCII letters by hand, so the result does not depend on the locale.
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != kLocalhost[i])
            return false;
    }
    return true;
}

TIPv4 LookUp(std::string_view host)
{
    // A byte 0 would end the name early and look up another one.
    if (host.empty() || host.find('\0') != std::string_view::npos)
        throw SocketError(kHostNotFound, QStringLiteral("Host not found."));
    TIPv4 address = 0;
    QString failure;
    switch (LookUpIPv4(std::string(host), address, failure)) {
    case TLookupResult::Found:
        return address;
    case TLookupResult::TryAgain:
        throw SocketError(kTryAgain, failure);
    case TLookupResult::NotFound:
        break;
    }
    throw SocketError(kHostNotFound, QStringLiteral("Host not found."));
}

} // namespace

bool ParseDottedQuad(std::string_view text, TIPv4& address)
{
    TIPv4 result = 0;
    int parts = 0;
    std::size_t pos = 0;
    while (true) {
        std::size_t end = text.find('.', pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view part = text.substr(pos, end - pos);
        if (part.empty())
            return false;
        unsigned value = 0;
        for (const char c : part) {
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + static_cast<unsigned>(c - '0');
            // Checked after every digit, so a long run of digits is refused before value can
            // overflow.
            if (value > 255)
                return false;
        }
        result = (result << 8) | value;
        ++parts;
        if (end == text.size())
            break;
        pos = end + 1;
        // A dot after the fourth part is refused here, so "1.2.3.4." fails.
        if (parts == 4)
            return false;
    }
    if (parts != 4)
        return false;
    address = result;
    return true;
}

std::optional<TIPv4> HostLiteral(std::string_view host)
{
    if (IsLocalhost(host))
        return 0x7F000001;
    TIPv4 address = 0;
    if (ParseDottedQuad(host, address))
        return address;
    return std::nullopt;
}

TIPv4 ResolveHost(std::string_view host)
{
    if (const std::optional<TIPv4> address = HostLiteral(host))
        return *address;
    return LookUp(host);
}

QString DottedQuad(TIPv4 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}
