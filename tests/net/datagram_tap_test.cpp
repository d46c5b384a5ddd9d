#include "net/datagram_tap.h"
#include "net/netlink.h"
#include "tests/net/loopback_socket.h"
#include "tests/net/recording_receivers.h"
#include "tests/support/wait.h"
#include "tests/support/wine_skip.h"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr TIPv4 kLoopback = 0x7F000001;

struct TSeen {
    TEndpoint From;
    TEndpoint To;
    std::string Datagram;
    bool Accepted = false;
};

// Records what it sees; Sent calls OnSent afterwards, on the thread it
// came on.
class TRecordingTap final : public TDatagramTap {
public:
    void Sent(TEndpoint from, TEndpoint to, std::string_view datagram) override
    {
        {
            const std::lock_guard lock(m_mutex);
            m_sent.push_back({ from, to, std::string(datagram), true });
        }
        // Runs after the lock is released, so a callback may call SentSoFar on this tap;
        // std::mutex is not recursive and would deadlock otherwise.
        if (OnSent)
            OnSent();
    }
    void Received(TEndpoint from, TEndpoint to, std::string_view datagram, bool accepted) override
    {
        const std::lock_guard lock(m_mutex);
        m_received.push_back({ from, to, std::string(datagram), accepted });
    }
    std::vector<TSeen> SentSoFar() const
    {
        const std::lock_guard lock(m_mutex);
        return m_sent;
    }
    std::vector<TSeen> ReceivedSoFar() const
    {
        const std::lock_guard lock(m_mutex);
        return m_received;
    }
    std::function<void()> OnSent;

private:
    mutable std::mutex m_mutex;
    std::vector<TSeen> m_sent;
    std::vector<TSeen> m_received;
};

// Sends from a socket bound to a loopback address to any loopback
// destination, so that a datagram's real destination can differ from the
// address the service is bound to.
void SendFrom(const TLoopbackSocket& socket, TIPv4 to, std::uint16_t port, std::string_view bytes)
{
    ASSERT_TRUE(socket.SendToAddress(to, port, bytes));
}

// The port a datagram came from, as the receiving socket sees it.
std::uint16_t SourcePortOfNext(const TLoopbackSocket& socket)
{
    const std::optional<TLoopbackSocket::TReceived> next = socket.ReceiveFrom();
    return next ? next->FromPort : std::uint16_t { 0 };
}

class DatagramTapTest : public ::testing::Test {
protected:
    DatagramTapTest()
    {
        settings.Host = "127.0.0.1";
        settings.HostPort = peer.Port();
        link.AddTap(tap);
    }

    TLoopbackSocket peer;
    TNetSettings settings;
    TNetLink link { settings };
    TRecordingReceivers receivers { link };
    std::shared_ptr<TRecordingTap> tap = std::make_shared<TRecordingTap>();
};

TEST_F(DatagramTapTest, SentShowsTheRealSourceAndTheResolvedDestination)
{
    link.SendBit(1);
    link.SendChat("hi");
    const std::uint16_t sourcePort = SourcePortOfNext(peer);
    ASSERT_NE(sourcePort, 0);
    const std::vector<TSeen> sent = tap->SentSoFar();
    ASSERT_EQ(sent.size(), 2u);
    for (const TSeen& seen : sent) {
        EXPECT_EQ(seen.From, (TEndpoint { kLoopback, sourcePort }));
        EXPECT_EQ(seen.To, (TEndpoint { kLoopback, peer.Port() }));
    }
    EXPECT_EQ(sent[0].Datagram, "s1");
    // The size 5 is given because the text holds a zero byte: 'c', the length 2 with its low byte
    // first (2, 0), then "hi".
    EXPECT_EQ(sent[1].Datagram, std::string("c\2\0hi", 5));

    // A name resolves like any Host; a send that fails reaches no tap.
    settings.Host = "localhost";
    link.SendBit(0);
    EXPECT_EQ(tap->SentSoFar().back().To, (TEndpoint { kLoopback, peer.Port() }));
    settings.Host = "no such host";
    EXPECT_ANY_THROW(link.SendBit(1));
    EXPECT_EQ(tap->SentSoFar().size(), 3u);
}

struct ReceivedCase {
    const char* host;
    TIPv4 destination;
    bool accepted;
};

TEST_F(DatagramTapTest, ReceivedShowsSenderRealDestinationAndTheCheck)
{
    const std::vector<ReceivedCase> cases = {
        { "localhost", kLoopback, true },
        { "localhost", 0x7F000005, true }, // 127.0.0.5: the service listens on every address
        { "192.0.2.1", kLoopback, false }, // documentation range; never sent to
    };
    const TLoopbackSocket sender("127.0.0.2");
    std::vector<TIPv4> senderAddresses;
    for (const ReceivedCase& c : cases) {
        settings.Host = c.host;
        link.RestartService(0);
        const auto port = static_cast<std::uint16_t>(link.ServicePort());
        const std::size_t before = tap->ReceivedSoFar().size();
        SendFrom(sender, c.destination, port, "s1");
        ASSERT_TRUE(WaitFor([&] { return tap->ReceivedSoFar().size() == before + 1; })) << c.host;
        const TSeen seen = tap->ReceivedSoFar().back();
        senderAddresses.push_back(seen.From.Address);
        EXPECT_EQ(seen.From.Port, sender.Port()) << c.host;
        EXPECT_EQ(seen.To, (TEndpoint { c.destination, port })) << c.host;
        EXPECT_EQ(seen.Datagram, "s1");
        EXPECT_EQ(seen.Accepted, c.accepted) << c.host;
    }
    EXPECT_TRUE(tap->SentSoFar().empty());
    SKIP_UNDER_WINE(kWineSendsFromOneLoopbackAddress);
    EXPECT_EQ(senderAddresses, std::vector<TIPv4>(cases.size(), 0x7F000002));
}

TEST_F(DatagramTapTest, AfterRemoveTapNoCallStartsEvenDuringAFlood)
{
    settings.Host = "localhost";
    link.RestartService(0);
    const auto port = static_cast<std::uint16_t>(link.ServicePort());
    std::size_t seenAtRemoval = 0;
    {
        const TLoopbackFlood flood(port);
        ASSERT_TRUE(WaitFor([&] { return tap->ReceivedSoFar().size() > 100; }));
        link.RemoveTap(tap.get());
        seenAtRemoval = tap->ReceivedSoFar().size();
        // An unchanged count proves something only if datagrams still arrive. So the case waits
        // until the link has accepted more than 100 others after the removal, and compares the
        // tap's count after that.
        const std::uint64_t acceptedAtRemoval = link.AcceptedDatagrams();
        EXPECT_TRUE(WaitFor([&] { return link.AcceptedDatagrams() > acceptedAtRemoval + 100; }));
    }
    EXPECT_EQ(tap->ReceivedSoFar().size(), seenAtRemoval);
    EXPECT_EQ(tap.use_count(), 1); // the link holds it no more
}

TEST_F(DatagramTapTest, TapsRemovedFromInsideASentCallGetNothingMore)
{
    const auto second = std::make_shared<TRecordingTap>();
    link.AddTap(second);
    // This tap was added first, so its callback takes second away before second's turn in the same
    // send, and then removes itself while its own call is still running. The captures are
    // references and add nothing to use_count.
    tap->OnSent = [&] {
        link.RemoveTap(second.get());
        link.RemoveTap(tap.get());
    };
    link.SendBit(1);
    link.SendBit(0);
    EXPECT_EQ(tap->SentSoFar().size(), 1u);
    EXPECT_TRUE(second->SentSoFar().empty());
    EXPECT_EQ(second.use_count(), 1);
}

} // namespace
