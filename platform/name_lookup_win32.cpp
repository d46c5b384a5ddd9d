#include "platform/name_lookup.h"

#include "platform/system_error.h"
#include "platform/windows_sockets_win32.h"

#include <ws2tcpip.h>

TLookupResult LookUpIPv4(const std::string& host, std::uint32_t& address, QString& failure)
{
    StartWindowsSockets();
    addrinfo hints {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const int result = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (result == EAI_AGAIN) {
        failure = SystemErrorText(result);
        return TLookupResult::TryAgain;
    }
    if (result != 0 || !found)
        return TLookupResult::NotFound;
    TLookupResult outcome = TLookupResult::NotFound;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_family == AF_INET) {
            address = ::ntohl(reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr);
            outcome = TLookupResult::Found;
            break;
        }
    }
    ::freeaddrinfo(found);
    return outcome;
}
