#include "net/sender_check.h"

#include "platform/network_interfaces.h"

std::vector<TLocalNetwork> LocalNetworks()
{
    std::vector<TLocalNetwork> networks;
    for (const TNetworkInterface& entry : NetworkInterfaces()) {
        if (entry.Up && entry.Mask != 0)
            networks.push_back({ entry.Address, entry.Mask });
    }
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
