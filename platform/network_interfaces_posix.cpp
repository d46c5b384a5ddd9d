#include "platform/network_interfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace {

std::uint32_t AddressOf(const sockaddr* address)
{
    return ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
}

} // namespace

std::vector<TNetworkInterface> NetworkInterfaces()
{
    std::vector<TNetworkInterface> found;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return found;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        TNetworkInterface one;
        one.Name = QString::fromLocal8Bit(entry->ifa_name);
        one.Index = static_cast<int>(::if_nametoindex(entry->ifa_name));
        one.Address = AddressOf(entry->ifa_addr);
        one.Mask = entry->ifa_netmask ? AddressOf(entry->ifa_netmask) : 0;
        one.Up = (entry->ifa_flags & IFF_UP) != 0;
        one.Loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        found.push_back(std::move(one));
    }
    ::freeifaddrs(list);
    return found;
}
