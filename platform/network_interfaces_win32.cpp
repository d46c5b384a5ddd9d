#include "platform/network_interfaces.h"

#include "platform/windows_sockets_win32.h"

#include <algorithm>
#include <iphlpapi.h>
#include <memory>
#include <ws2tcpip.h>

namespace {

std::uint32_t MaskOf(unsigned prefixLength)
{
    return prefixLength == 0 ? 0 : ~std::uint32_t { 0 } << (32 - std::min(prefixLength, 32u));
}

} // namespace

std::vector<TNetworkInterface> NetworkInterfaces()
{
    std::vector<TNetworkInterface> found;
    constexpr ULONG kFlags = GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER;
    ULONG size = 16 * 1024;
    std::unique_ptr<char[]> buffer;
    ULONG result = ERROR_BUFFER_OVERFLOW;
    // The list may grow between the two calls.
    for (int attempt = 0; attempt < 3 && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buffer = std::make_unique<char[]>(size);
        result = ::GetAdaptersAddresses(
            AF_INET, kFlags, nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.get()), &size);
    }
    if (result != NO_ERROR)
        return found;
    for (auto* adapter = reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(buffer.get()); adapter;
         adapter = adapter->Next) {
        for (auto* unicast = adapter->FirstUnicastAddress; unicast; unicast = unicast->Next) {
            const sockaddr* address = unicast->Address.lpSockaddr;
            if (!address || address->sa_family != AF_INET)
                continue;
            TNetworkInterface one;
            one.Name = QString::fromWCharArray(adapter->FriendlyName);
            one.Index = static_cast<int>(adapter->IfIndex);
            one.Address = ::ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
            one.Mask = MaskOf(unicast->OnLinkPrefixLength);
            one.Up = adapter->OperStatus == IfOperStatusUp;
            one.Loopback = adapter->IfType == IF_TYPE_SOFTWARE_LOOPBACK;
            found.push_back(std::move(one));
        }
    }
    return found;
}
