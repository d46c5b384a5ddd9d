#pragma once

#include "net/datagram_tap.h"
#include "net/netlink.h"
#include "tests/net/loopback_socket.h"
#include "tests/support/wait.h"

#include <atomic>
#include <memory>
#include <string_view>
#include <thread>

// Holds the receive thread inside the first datagram it sees until
// released, so that the system's queue fills as a busy peer's would.
class TBlockingTap final : public TDatagramTap {
public:
    void Sent(TEndpoint, TEndpoint, std::string_view) override { }
    void Received(TEndpoint, TEndpoint, std::string_view, bool) override
    {
        Entered.store(true);
        while (!Released.load())
            std::this_thread::yield();
    }
    std::atomic<bool> Entered { false };
    std::atomic<bool> Released { false };
};

// More datagrams than any receive buffer the system grants holds.
constexpr int kSystemFlood = 60000;

// Floods the running service of link with datagrams of no kind while its
// receive thread is held, then sends single ones until the link has heard
// of the loss (the system tells it with the next datagram it queues).
// False when the loss was never told.
inline bool LoseDatagramsInTheSystem(TNetLink& link)
{
    const auto tap = std::make_shared<TBlockingTap>();
    link.AddTap(tap);
    TLoopbackSocket sender;
    const int port = link.ServicePort();
    (void)sender.SendTo(port, "x");
    if (!WaitFor([&] { return tap->Entered.load(); })) {
        tap->Released.store(true);
        link.RemoveTap(tap.get());
        return false;
    }
    for (int i = 0; i < kSystemFlood; ++i)
        (void)sender.SendTo(port, "x");
    tap->Released.store(true);
    const bool told = WaitFor([&] {
        (void)sender.SendTo(port, "x");
        return link.LostDatagrams() > 0;
    });
    link.RemoveTap(tap.get());
    return told;
}
