#include "net/multicast.h"

#include "common/app_error.h"
#include "common/win1251.h"
#include "net/socket_error.h"
#include "platform/network_interfaces.h"

#include <QCoreApplication>
#include <algorithm>
#include <vector>

TMulticastInterface FindInterface(const std::string& name)
{
    if (name.empty())
        return {};
    TIPv4 wanted = 0;
    const bool byAddress = ParseDottedQuad(name, wanted);
    const QString text = FromWin1251(name);
    for (const TNetworkInterface& entry : NetworkInterfaces()) {
        if ((byAddress ? entry.Address == wanted : entry.Name == text) && entry.Index != 0)
            return { entry.Index, entry.Address };
    }
    throw TAppError(QCoreApplication::translate(
        "Multicast", "Interface в net.cfg: у этой машины нет интерфейса или адреса «%1».")
                        .arg(text));
}

namespace {

bool RouteExists(TIPv4 group)
{
    TSocketHandle socket = kNoSocket;
    if (OpenUdpSocket(false, socket) != 0)
        return true;
    // A UDP connect only looks the route up; nothing is sent.
    const bool routed = !IsNetworkUnreachable(ConnectSocket(socket, group, 9));
    CloseSocket(socket);
    return routed;
}

// The first address of each interface that is up and no loopback.
std::vector<TNetworkInterface> UpInterfaces()
{
    std::vector<TNetworkInterface> found;
    for (TNetworkInterface& entry : NetworkInterfaces()) {
        if (!entry.Up || entry.Loopback || entry.Index == 0
            || std::any_of(found.begin(), found.end(), [&](const auto& f) { return f.Name == entry.Name; }))
            continue;
        found.push_back(std::move(entry));
    }
    return found;
}

} // namespace

TMulticastInterface GroupInterface(const std::string& name, TIPv4 group)
{
    if (!name.empty() || RouteExists(group))
        return FindInterface(name);
    const auto up = UpInterfaces();
    if (up.size() == 1)
        return { up.front().Index, up.front().Address };
    if (up.empty())
        return {};
    throw TAppError(QCoreApplication::translate(
        "Multicast", "Нет маршрута для группы %1: укажите Interface= в net.cfg (например Interface=%2)")
                        .arg(DottedQuad(group), up.front().Name));
}

void JoinGroup(TSocketHandle socket, TIPv4 group, const TMulticastInterface& interface)
{
    if (const int error = JoinMulticastGroup(socket, group, interface.Index, interface.Address))
        throw SystemSocketError(error);
}

void SetMulticastSending(TSocketHandle socket, int ttl, const TMulticastInterface& interface)
{
    if (const int error = SetMulticastSending(socket, ttl, interface.Index, interface.Address))
        throw SystemSocketError(error);
}
