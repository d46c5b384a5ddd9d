#include "net/sender_check.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

std::vector<TLocalNetwork> LocalNetworks()
{
    std::vector<TLocalNetwork> networks;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return networks;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !entry->ifa_netmask
            || !(entry->ifa_flags & IFF_UP))
            continue;
        networks.push_back({ ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr),
            ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_netmask)->sin_addr.s_addr) });
    }
    ::freeifaddrs(list);
    return networks;
}

bool SenderAccepted(std::optional<TIPv4> peer, TIPv4 sender, const std::vector<TLocalNetwork>& networks)
{
    if (!peer)
        return false;
    if (IsLoopback(*peer))
        return IsLoopback(sender);
    if (IsMulticast(*peer)) {
        for (const TLocalNetwork& network : networks) {
            if ((network.Address & network.Mask) == (sender & network.Mask))
                return true;
        }
        return false;
    }
    return sender == *peer;
}
