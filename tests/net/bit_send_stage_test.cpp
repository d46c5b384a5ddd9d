#include "net/netlink.h"
#include "tests/net/loopback_socket.h"
#include "tests/net/recording_receivers.h"
#include "tests/support/wait.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// Records what the stage's watcher hears.
class TRecordingWatcher final : public TBitWatcher {
public:
    std::vector<TChannelBit> Sent;
    std::vector<int> Received;

    void BitSent(const TChannelBit& bit) override { Sent.push_back(bit); }
    void BitReceived(int value) override { Received.push_back(value); }
};

// A link sending to a test socket; its service, when started, listens on
// a port of the system's choosing.
class BitSendStageTest : public ::testing::Test {
protected:
    BitSendStageTest()
    {
        settings.Host = "127.0.0.1";
        // The link member is already constructed when this body runs, so the tests rely on it
        // reading its settings object later, not only at construction.
        settings.HostPort = peer.Port();
        link.BitStage().SetWatcher(&watcher);
    }

    // Every datagram the peer has until the chat datagram that closes a
    // case: whatever the stage let go of the bits arrived before it.
    std::vector<std::string> DatagramsUntilChat()
    {
        link.SendChat("end");
        std::vector<std::string> datagrams;
        for (;;) {
            const std::optional<std::string> datagram = peer.Receive();
            // An empty optional ends the list too, so the loop cannot spin on a missing closing
            // line. The 3 is the length of "end", low byte first; the literal is split because the
            // e would otherwise be read as a hex digit.
            if (!datagram
                || *datagram
                    == "c\x03\x00"s
                       "end")
                return datagrams;
            datagrams.push_back(*datagram);
        }
    }

    TChannelFaults& Faults() { return link.BitStage().Faults(); }

    TRecordingWatcher watcher;
    TLoopbackSocket peer;
    TNetSettings settings;
    TNetLink link { settings };
    TRecordingReceivers receivers { link };
};

TEST_F(BitSendStageTest, FaultsShapeTheBitDatagramsOnTheWire)
{
    struct Case {
        const char* name;
        std::vector<TChannelFault> armed;
        double loss;
        double inversion;
        std::vector<std::string> wire; // for the bits 1, 0, 1
    };
    // Armed faults are spent in order, one per bit. In the row with three, Repeated sends the
    // first 1 twice, Lost drops the 0 and Inverted turns the last 1 into s0, which gives s1, s1,
    // s0.
    const Case cases[] = {
        { "no fault", {}, 0, 0, { "s1", "s0", "s1" } },
        { "next bit lost", { TChannelFault::Lost }, 0, 0, { "s0", "s1" } },
        { "next bit inverted", { TChannelFault::Inverted }, 0, 0, { "s0", "s0", "s1" } },
        { "next bit repeated", { TChannelFault::Repeated }, 0, 0, { "s1", "s1", "s0", "s1" } },
        { "three armed in order", { TChannelFault::Repeated, TChannelFault::Lost, TChannelFault::Inverted },
            0, 0, { "s1", "s1", "s0" } },
        { "loss 100 %", {}, 100, 0, {} },
        { "inversion 100 %", {}, 0, 100, { "s0", "s1", "s0" } },
    };
    for (const Case& c : cases) {
        Faults().End();
        for (const TChannelFault fault : c.armed)
            Faults().Arm(fault);
        Faults().SetLossPercent(c.loss);
        Faults().SetInversionPercent(c.inversion);
        for (const int bit : { 1, 0, 1 })
            link.SendBit(bit);
        EXPECT_EQ(DatagramsUntilChat(), c.wire) << c.name;
    }
}

TEST_F(BitSendStageTest, ChatAndRawDatagramsPassUntouched)
{
    // Either setting would drop or change a datagram that went through the bit stage, even though
    // the payloads sent here look just like a bit.
    Faults().SetLossPercent(100);
    Faults().Arm(TChannelFault::Inverted);
    link.SendChat("s1");
    link.SendDatagram("s1");
    EXPECT_EQ(peer.Receive(), "c\x02\x00s1"s);
    EXPECT_EQ(peer.Receive(), "s1");
    EXPECT_EQ(Faults().Armed(), 1u);
    EXPECT_EQ(Faults().Counters().Sent, 0u);
    EXPECT_TRUE(watcher.Sent.empty());
}

TEST_F(BitSendStageTest, WatcherHearsEachBitAsItLeftAndEachBitDatagramDispatched)
{
    // Port 0 lets the system choose; only after the restart is the real port known, and the link
    // is then aimed at it, so it sends to itself.
    settings.HostPort = 0;
    link.RestartService(0);
    settings.HostPort = link.ServicePort();
    receivers.BitOpen = false; // no descrambler: the link drops the bits, the watcher still hears them
    Faults().Arm(TChannelFault::Inverted);
    Faults().Arm(TChannelFault::Lost);
    Faults().Arm(TChannelFault::Repeated);
    for (const int bit : { 1, 1, 0, 1 })
        link.SendBit(bit);
    for (const std::string& malformed : { "sx"s, "s"s, "x1"s, ""s, "c\x01\x00s"s })
        link.SendDatagram(malformed);
    link.SendDatagram("s7");
    // Inverted makes the first 1 a 0, Lost removes the second, Repeated sends the 0 twice, the
    // last 1 passes and s7 follows: five receptions.
    ASSERT_TRUE(WaitFor([&] { return watcher.Received.size() == 5; }));

    ASSERT_EQ(watcher.Sent.size(), 4u);
    EXPECT_EQ(watcher.Sent[0].Fault, TChannelFault::Inverted);
    EXPECT_EQ(watcher.Sent[0].Bit, 0);
    EXPECT_EQ(watcher.Sent[1].Fault, TChannelFault::Lost);
    EXPECT_EQ(watcher.Sent[2].Fault, TChannelFault::Repeated);
    EXPECT_EQ(watcher.Sent[3].Fault, TChannelFault::None);
    // The digits as they came; the malformed datagrams are not bits.
    EXPECT_EQ(watcher.Received, (std::vector<int> { 0, 0, 0, 1, 7 }));
    EXPECT_TRUE(receivers.Bits.empty());

    link.BitStage().SetWatcher(nullptr);
    link.SendBit(1);
    // The lost bit counts as sent and the repeated one counts once, so four and this one make
    // five.
    EXPECT_EQ(Faults().Counters().Sent, 5u);
    EXPECT_EQ(watcher.Sent.size(), 4u);
}

// The received bits are kept as bytes, least significant bit first; past
// the bound the oldest whole byte goes, so the bytes keep their places,
// and an unfinished last byte is left out.
TEST(ReceivedBits, KeepTheLatestWholeBytesInTheirPlaces)
{
    TReceivedBits received;
    EXPECT_EQ(received.Bytes(), "");
    const auto push = [&](std::uint8_t byte) {
        for (int i = 0; i < 8; ++i)
            received.Push((byte >> i) & 1);
    };
    push(0x21);
    received.Push(3); // a digit: its lowest bit counts
    EXPECT_EQ(received.Bytes(), "\x21");
    EXPECT_EQ(received.Size(), 9u);

    TReceivedBits full;
    for (std::size_t i = 0; i < TReceivedBits::kMaxBits / 8; ++i)
        for (int bit = 0; bit < 8; ++bit)
            full.Push((static_cast<int>(i % 256) >> bit) & 1);
    for (const int bit : { 1, 0, 1 })
        full.Push(bit);
    EXPECT_EQ(full.Size(), TReceivedBits::kMaxBits - 5);
    const std::string bytes = full.Bytes();
    ASSERT_EQ(bytes.size(), TReceivedBits::kMaxBits / 8 - 1);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes.front()), 1);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes.back()), 255);
}

} // namespace
