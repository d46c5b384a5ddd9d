/*
 * Chooses the network interface for a multicast group and sets sockets up to join the group or
 * send to it. GroupInterface decides: a given name, or an existing route for the group, hands over
 * to FindInterface; otherwise the list of running interfaces must settle it. The result goes into
 * JoinGroup or SetMulticastSending, where index 0 with address 0 leaves the choice to the system.
 * Addresses are in host byte order here and are converted where they enter or leave the system's
 * structures.
 */
#include "net/multicast.h"

#include "common/app_error.h"
#include "common/win1251.h"
#include "net/socket_error.h"

#include <QCoreApplication>
#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

void SetOption(int fd, int name, const void* value, socklen_t size)
{
    if (::setsockopt(fd, IPPROTO_IP, name, value, size) != 0)
        throw SystemSocketError(errno);
}

} // namespace

TMulticastInterface FindInterface(const std::string& name)
{
    if (name.empty())
        return {};
    TIPv4 wanted = 0;
    // Text that parses as a dotted quad is compared with addresses only, never with interface
    // names.
    const bool byAddress = ParseDottedQuad(name, wanted);
    TMulticastInterface found;
    bool any = false;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) == 0) {
        for (const ifaddrs* entry = list; entry && !any; entry = entry->ifa_next) {
            // An interface can be listed without an address. One that has no IPv4 address is
            // passed over even when its name matches.
            if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
                continue;
            const TIPv4 address
                = ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr);
            if (byAddress ? address == wanted : name == entry->ifa_name) {
                found.Index = static_cast<int>(::if_nametoindex(entry->ifa_name));
                found.Address = address;
                // Index 0 means the interface has gone since the list was taken; the search then
                // goes on, and may end in the error below.
                any = found.Index != 0;
            }
        }
        ::freeifaddrs(list);
    }
    if (!any)
        throw TAppError(QCoreApplication::translate(
            "Multicast", "Interface в net.cfg: у этой машины нет интерфейса или адреса «%1».")
                            .arg(FromWin1251(name)));
    return found;
}

namespace {

bool RouteExists(TIPv4 group)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // Without a socket the question stays open; true leaves the choice to the system instead of
    // demanding a setting.
    if (fd < 0)
        return true;
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(group);
    to.sin_port = htons(9);
    // A UDP connect only looks the route up; nothing is sent.
    const bool routed
        = ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0 || errno != ENETUNREACH;
    ::close(fd);
    // Only ENETUNREACH counts as no route. The answer is settled before close, which may change
    // errno.
    return routed;
}

std::vector<std::pair<std::string, TMulticastInterface>> UpInterfaces()
{
    std::vector<std::pair<std::string, TMulticastInterface>> found;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return found;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || (entry->ifa_flags & IFF_UP) == 0
            || (entry->ifa_flags & IFF_LOOPBACK) != 0)
            continue;
        const std::string name = entry->ifa_name;
        // The list has an entry for each address, so a card with two IPv4 addresses would
        // otherwise count as two interfaces and make GroupInterface throw.
        if (std::any_of(found.begin(), found.end(), [&](const auto& f) { return f.first == name; }))
            continue;
        const int index = static_cast<int>(::if_nametoindex(entry->ifa_name));
        if (index != 0)
            found.push_back({ name,
                { index, ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr) } });
    }
    ::freeifaddrs(list);
    return found;
}

} // namespace

TMulticastInterface GroupInterface(const std::string& name, TIPv4 group)
{
    if (!name.empty() || RouteExists(group))
        return FindInterface(name);
    const auto up = UpInterfaces();
    if (up.size() == 1)
        return up.front().second;
    // Nothing to suggest to the user, so the system chooses; this also covers a failed getifaddrs.
    if (up.empty())
        return {};
    throw TAppError(QCoreApplication::translate(
        "Multicast", "Нет маршрута для группы %1: укажите Interface= в net.cfg (например Interface=%2)")
                        .arg(DottedQuad(group), QString::fromStdString(up.front().first)));
}

void JoinGroup(int fd, TIPv4 group, const TMulticastInterface& interface)
{
    ip_mreqn request {};
    request.imr_multiaddr.s_addr = htonl(group);
    request.imr_address.s_addr = htonl(interface.Address);
    request.imr_ifindex = interface.Index;
    SetOption(fd, IP_ADD_MEMBERSHIP, &request, sizeof request);
}

// A failure in a later option leaves the earlier ones set, so a caller that retries must set all
// three again.
void SetMulticastSending(int fd, int ttl, const TMulticastInterface& interface)
{
    const int hops = ttl;
    SetOption(fd, IP_MULTICAST_TTL, &hops, sizeof hops);
    const int loop = 1;
    SetOption(fd, IP_MULTICAST_LOOP, &loop, sizeof loop);
    // The group address stays zero: choosing the outgoing interface does not depend on it.
    ip_mreqn via {};
    via.imr_address.s_addr = htonl(interface.Address);
    via.imr_ifindex = interface.Index;
    SetOption(fd, IP_MULTICAST_IF, &via, sizeof via);
}
