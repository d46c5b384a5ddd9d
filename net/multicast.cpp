#include "net/multicast.h"

#include "common/app_error.h"
#include "common/win1251.h"
#include "net/socket_error.h"

#include <QCoreApplication>
#include <arpa/inet.h>
#include <cerrno>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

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
    const bool byAddress = ParseDottedQuad(name, wanted);
    TMulticastInterface found;
    bool any = false;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) == 0) {
        for (const ifaddrs* entry = list; entry && !any; entry = entry->ifa_next) {
            if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
                continue;
            const TIPv4 address
                = ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr);
            if (byAddress ? address == wanted : name == entry->ifa_name) {
                found.Index = static_cast<int>(::if_nametoindex(entry->ifa_name));
                found.Address = address;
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

void JoinGroup(int fd, TIPv4 group, const TMulticastInterface& interface)
{
    ip_mreqn request {};
    request.imr_multiaddr.s_addr = htonl(group);
    request.imr_address.s_addr = htonl(interface.Address);
    request.imr_ifindex = interface.Index;
    SetOption(fd, IP_ADD_MEMBERSHIP, &request, sizeof request);
}

void SetMulticastSending(int fd, int ttl, const TMulticastInterface& interface)
{
    const int hops = ttl;
    SetOption(fd, IP_MULTICAST_TTL, &hops, sizeof hops);
    const int loop = 1;
    SetOption(fd, IP_MULTICAST_LOOP, &loop, sizeof loop);
    ip_mreqn via {};
    via.imr_address.s_addr = htonl(interface.Address);
    via.imr_ifindex = interface.Index;
    SetOption(fd, IP_MULTICAST_IF, &via, sizeof via);
}
