#include "common/app_error.h"
#include "common/error_report.h"
#include "net/netlink.h"
#include "platform/system_error.h"
#include "tests/net/error_of.h"
#include "tests/net/loopback_socket.h"
#include "tests/net/recording_receivers.h"
#include "tests/net/system_loss.h"
#include "tests/support/wait.h"
#include "tests/support/wine_skip.h"

#include <QCoreApplication>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace std::string_literals;

namespace {

std::string ChatDatagram(const std::string& message)
{
    return "c"s + static_cast<char>(message.size() & 0xFF) + static_cast<char>(message.size() >> 8) + message;
}

// A link whose datagrams go to a test socket, and whose service listens
// on a port of the system's choosing.
class NetLinkTest : public ::testing::Test {
protected:
    NetLinkTest()
    {
        settings.Host = "127.0.0.1";
        settings.HostPort = peer.Port();
    }

    TLoopbackSocket peer;
    TNetSettings settings;
    TNetLink link { settings };
    TRecordingReceivers receivers { link };
};

// ---- sending -------------------------------------------------------------

struct SendCase {
    const char* name;
    std::function<void(TNetLink&)> send;
    std::string bytes;
};

TEST_F(NetLinkTest, DatagramsTravelByteForByte)
{
    const std::string five = "\x01\x00\xFFz\x80"s;
    const std::string long300(300, '\xC8');
    const std::vector<SendCase> cases = {
        { "bit 1", [](TNetLink& l) { l.SendBit(1); }, "\x73\x31" },
        { "bit 0", [](TNetLink& l) { l.SendBit(0); }, "\x73\x30" },
        { "chat of 5", [&](TNetLink& l) { l.SendChat(five); }, "\x63\x05\x00"s + five },
        { "chat of 300", [&](TNetLink& l) { l.SendChat(long300); }, "\x63\x2C\x01"s + long300 },
        { "empty chat", [](TNetLink& l) { l.SendChat(""); }, "c\0\0"s },
        { "raw bytes", [](TNetLink& l) { l.SendDatagram("any\0thing"s); }, "any\0thing"s },
        { "empty datagram", [](TNetLink& l) { l.SendDatagram(""); }, "" },
    };
    for (const SendCase& c : cases) {
        c.send(link);
        EXPECT_EQ(peer.Receive(), c.bytes) << c.name;
    }
}

TEST_F(NetLinkTest, LocalHostNamesAndLow16BitsOfThePortReachThisMachine)
{
    for (const char* host : { "localhost", "LOCALHOST", "LocalHost", "127.0.0.1", "127.000.000.001" }) {
        settings.Host = host;
        settings.HostPort = peer.Port() + 65536;
        link.SendBit(1);
        EXPECT_EQ(peer.Receive(), "s1") << host;
    }
    settings.HostPort = peer.Port() - 65536;
    link.SendBit(0);
    EXPECT_EQ(peer.Receive(), "s0");
}

TEST_F(NetLinkTest, HostThatCannotBeFoundGivesNumberAndText)
{
    // Not valid DNS names: the resolver refuses them without asking a server.
    for (const char* host : { "no such host", "", "-bad-" }) {
        settings.Host = host;
        EXPECT_EQ(ErrorOf([&] { link.SendBit(1); }), QStringLiteral("Socket error #11001\nHost not found."))
            << host;
        EXPECT_EQ(
            ErrorOf([&] { link.SendChat("x"); }), QStringLiteral("Socket error #11001\nHost not found."));
    }
}

TEST_F(NetLinkTest, BroadcastAddressFailsSinceBroadcastingIsOff)
{
    settings.Host = "127.255.255.255"; // the loopback network's broadcast address
    // Refused as EACCES, by Windows Sockets as WSAEACCES (10013), with the
    // system's text for it.
    const QString error = ErrorOf([&] { link.SendBit(1); });
    const int number = error.section(u'\n', 0, 0).section(u'#', 1).toInt();
    EXPECT_TRUE(number == EACCES || number == 10013) << error.toStdString();
    EXPECT_EQ(error, QStringLiteral("Socket error #%1\n%2").arg(number).arg(SystemErrorText(number)));
    EXPECT_EQ(ErrorOf([&] { link.SendBit(1); }), error);
}

TEST_F(NetLinkTest, SendingToAPortWithoutListenerRaisesNothing)
{
    settings.HostPort = TLoopbackSocket().Port(); // closed again at once
    EXPECT_NO_THROW(link.SendBit(1));
    EXPECT_NO_THROW(link.SendBit(0));
}

// ---- the receiving service -----------------------------------------------

TEST_F(NetLinkTest, PortZeroLetsTheSystemChoose)
{
    EXPECT_FALSE(link.ServiceRunning());
    EXPECT_EQ(link.ServicePort(), 0);
    link.RestartService(0);
    EXPECT_TRUE(link.ServiceRunning());
    EXPECT_NE(link.ServicePort(), 0);
    link.StopService();
    EXPECT_FALSE(link.ServiceRunning());
    EXPECT_EQ(link.ServicePort(), 0);
}

TEST_F(NetLinkTest, SecondServiceOnAPortInUseFailsAndStaysStopped)
{
    link.RestartService(0);
    TNetLink second(settings);
    second.RestartService(0);
    ASSERT_TRUE(second.ServiceRunning());

    EXPECT_EQ(ErrorOf([&] { second.RestartService(link.ServicePort()); }),
        QStringLiteral("Could not bind socket. Address and port are already in use."));
    EXPECT_FALSE(second.ServiceRunning());
    EXPECT_EQ(second.ServicePort(), 0);

    // The first one still gets what is sent to the port.
    settings.HostPort = link.ServicePort();
    second.SendBit(1);
    ASSERT_TRUE(WaitFor([&] { return receivers.Bits.size() == 1; }));

    // A port taken by another program's socket is refused just the same.
    const TLoopbackSocket other;
    EXPECT_EQ(ErrorOf([&] { second.RestartService(other.Port()); }),
        QStringLiteral("Could not bind socket. Address and port are already in use."));
}

TEST_F(NetLinkTest, TwoLinksExchangeBitsAndChat)
{
    TNetSettings otherSettings;
    TNetLink other(otherSettings);
    TRecordingReceivers otherReceivers(other);
    // Each Host is set before its service starts, as net.cfg is read
    // before it: the first bits must not race the peer's address.
    otherSettings.Host = "localhost";
    link.RestartService(0);
    other.RestartService(0);
    settings.HostPort = other.ServicePort();
    otherSettings.HostPort = link.ServicePort();

    link.SendBit(1);
    link.SendBit(0);
    link.SendChat("\xE0\x00\xFF"s);
    other.SendBit(0);
    other.SendChat("back");

    ASSERT_TRUE(WaitFor([&] { return otherReceivers.Chats.size() == 1 && receivers.Chats.size() == 1; }));
    EXPECT_EQ(otherReceivers.Bits, (std::vector<int> { 1, 0 }));
    EXPECT_EQ(otherReceivers.Chats, (std::vector<std::string> { "\xE0\x00\xFF"s }));
    EXPECT_EQ(receivers.Bits, (std::vector<int> { 0 }));
    EXPECT_EQ(receivers.Chats, (std::vector<std::string> { "back" }));
}

TEST_F(NetLinkTest, ProgramSendingToItselfGetsItsOwnDatagrams)
{
    settings.Host = "localhost";
    link.RestartService(0);
    settings.HostPort = link.ServicePort();
    for (int bit : { 1, 1, 0, 1 })
        link.SendBit(bit);
    ASSERT_TRUE(WaitFor([&] { return receivers.Bits.size() == 4; }));
    EXPECT_EQ(receivers.Bits, (std::vector<int> { 1, 1, 0, 1 }));
}

TEST_F(NetLinkTest, DatagramsUpToTheUdpMaximumArriveWhole)
{
    link.RestartService(0);
    const std::string longest = ChatDatagram(std::string(65507 - 3, 'L'));
    ASSERT_EQ(longest.size(), 65507u); // the largest a UDP datagram over IPv4 can be
    ASSERT_TRUE(peer.SendTo(link.ServicePort(), ChatDatagram(std::string(8192 - 2, 'X'))));
    ASSERT_TRUE(peer.SendTo(link.ServicePort(), ChatDatagram(std::string(20000, 'Y'))));
    ASSERT_TRUE(peer.SendTo(link.ServicePort(), longest));
    ASSERT_TRUE(WaitFor([&] { return receivers.Chats.size() == 3; }));
    EXPECT_EQ(receivers.Chats[0], std::string(8192 - 2, 'X'));
    EXPECT_EQ(receivers.Chats[1], std::string(20000, 'Y'));
    EXPECT_EQ(receivers.Chats[2], std::string(65507 - 3, 'L'));
    EXPECT_EQ(link.DroppedDatagrams(), 0u);
}

struct SenderCase {
    const char* host;
    const char* senderAddress;
    bool accepted;
};

TEST_F(NetLinkTest, OnlyTheAddressHostResolvesToIsHeard)
{
    const std::vector<SenderCase> cases = {
        { "127.0.0.1", "127.0.0.1", true }, { "localhost", "127.0.0.2", true }, // any loopback sender
        { "127.3.4.5", "127.0.0.1", true },
        { "192.0.2.1", "127.0.0.1", false }, // documentation range; never sent to
        { "no such host", "127.0.0.1", false }, // resolves to nothing
    };
    for (const SenderCase& c : cases) {
        settings.Host = c.host;
        link.RestartService(0);
        receivers.Bits.clear();
        const auto droppedBefore = link.DroppedDatagrams();
        const TLoopbackSocket sender(c.senderAddress);
        ASSERT_TRUE(sender.SendTo(link.ServicePort(), "s1"));
        if (c.accepted) {
            EXPECT_TRUE(WaitFor([&] { return receivers.Bits.size() == 1; })) << c.host;
        } else {
            EXPECT_TRUE(WaitFor([&] { return link.DroppedDatagrams() == droppedBefore + 1; })) << c.host;
            QCoreApplication::processEvents();
            EXPECT_TRUE(receivers.Bits.empty()) << c.host;
        }
    }
}

TEST_F(NetLinkTest, EverySendResolvesHostAnewForTheSenderCheck)
{
    settings.Host = "192.0.2.1";
    link.RestartService(0);
    settings.Host = "localhost";
    link.SendBit(0); // goes to the test socket and makes loopback senders welcome
    ASSERT_EQ(peer.Receive(), "s0");
    ASSERT_TRUE(peer.SendTo(link.ServicePort(), "s1"));
    EXPECT_TRUE(WaitFor([&] { return receivers.Bits.size() == 1; }));
    EXPECT_EQ(link.DroppedDatagrams(), 0u);
}

TEST_F(NetLinkTest, HostIsLookedUpOnceASecondWhileSendsGoOnAndAtOnceWhenItChanges)
{
    std::atomic<int> lookups { 0 };
    TIPv4 answer = 0x7F000001;
    link.SetResolver([&](std::string_view) {
        ++lookups;
        return answer;
    });
    settings.Host = "peer.example";
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 3000; ++i)
        link.SendBit(i % 2);
    const auto seconds
        = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    EXPECT_LE(lookups.load(), 1 + seconds.count());
    for (int i = 0; i < 3000; ++i)
        ASSERT_TRUE(peer.Receive()) << i;

    // A new Host is looked up on the next send, whatever the last lookup's age.
    const int before = lookups.load();
    answer = 0x7F000002; // another loopback address of this machine
    settings.Host = "other.example";
    link.SendBit(1);
    EXPECT_EQ(lookups.load(), before + 1);
    EXPECT_EQ(link.PeerAddress(), std::optional<TIPv4>(0x7F000002));
}

TEST_F(NetLinkTest, AFailedLookupFailsEverySendOfItsSecondAndRefusesEverySender)
{
    int lookups = 0;
    link.SetResolver([&](std::string_view) -> TIPv4 {
        ++lookups;
        throw TAppError(QStringLiteral("Socket error #11001\nHost not found."));
    });
    settings.Host = "gone.example";
    link.RestartService(0);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(ErrorOf([&] { link.SendBit(1); }), QStringLiteral("Socket error #11001\nHost not found."));
    EXPECT_LE(lookups, 3);
    EXPECT_EQ(link.PeerAddress(), std::nullopt);
    ASSERT_TRUE(peer.SendTo(link.ServicePort(), "s1"));
    EXPECT_TRUE(WaitFor([&] { return link.RefusedDatagrams() == 1; }));
    EXPECT_EQ(link.LastRefusedSender(), std::optional<TIPv4>(0x7F000001));
}

TEST_F(NetLinkTest, ANameThatResolvesLateIsAcceptedWithoutASendOfOurOwn)
{
    std::atomic<bool> nameServerBack { false };
    link.SetResolver([&](std::string_view) -> TIPv4 {
        if (!nameServerBack.load())
            throw TAppError(QStringLiteral("Socket error #11001\nHost not found."));
        return 0x7F000002;
    });
    settings.Host = "late.example";
    link.RestartService(0);
    const TLoopbackSocket sender("127.0.0.2");
    ASSERT_TRUE(sender.SendTo(link.ServicePort(), "s1"));
    ASSERT_TRUE(WaitFor([&] { return link.RefusedDatagrams() == 1; }));
    EXPECT_TRUE(receivers.Bits.empty());

    nameServerBack.store(true);
    // Each refusal may look Host up again once the last lookup is a second
    // old; the sender keeps sending as a peer would.
    EXPECT_TRUE(WaitFor([&] {
        (void)sender.SendTo(link.ServicePort(), "s0");
        return !receivers.Bits.empty();
    }));
    EXPECT_EQ(link.PeerAddress(), std::optional<TIPv4>(0x7F000002));
}

// ---- dispatch --------------------------------------------------------------

struct DispatchCase {
    const char* name;
    std::string datagram;
    bool bitOpen;
    bool chatOpen;
    std::vector<int> bits;
    std::vector<std::string> chats;
};

TEST(DispatchDatagram, RoutesWellFormedDatagramsAndDropsTheRest)
{
    const std::vector<DispatchCase> cases = {
        { "s1", "s1", true, true, { 1 }, {} },
        { "s0", "s0", true, true, { 0 }, {} },
        { "s7 counts as bit 1", "s7", true, true, { 7 }, {} },
        { "s2 counts as bit 0", "s2", true, true, { 2 }, {} },
        { "bytes after the digit", "s1xyz", true, true, { 1 }, {} },
        { "sx", "sx", true, true, {}, {} },
        { "lone s", "s", true, true, {}, {} },
        { "s1 without descrambler", "s1", false, true, {}, {} },
        { "chat n = 0", "c\0\0"s, true, true, {}, { "" } },
        { "chat of 3", "c\3\0abc"s, true, true, {}, { "abc" } },
        { "chat 256 long", "c\0\1"s + std::string(256, 'q'), true, true, {}, { std::string(256, 'q') } },
        { "bytes after the message", "c\2\0abcd"s, true, true, {}, { "ab" } },
        { "chat cut short", "c\5\0abc"s, true, true, {}, {} },
        { "chat header cut", "c\1"s, true, true, {}, {} },
        { "lone c", "c", true, true, {}, {} },
        { "chat without chat window", "c\1\0a"s, true, false, {}, {} },
        { "unknown first byte", "x1", true, true, {}, {} },
        { "upper-case S", "S1", true, true, {}, {} },
        { "empty datagram", "", true, true, {}, {} },
    };
    for (const DispatchCase& c : cases) {
        const TNetSettings settings;
        TNetLink link(settings);
        TRecordingReceivers receivers(link);
        receivers.BitOpen = c.bitOpen;
        receivers.ChatOpen = c.chatOpen;
        link.DispatchDatagram(c.datagram);
        EXPECT_EQ(receivers.Bits, c.bits) << c.name;
        EXPECT_EQ(receivers.Chats, c.chats) << c.name;
    }
}

// A window gets the datagrams of its kind from its registration to its
// end; without one they are dropped.
TEST(DispatchDatagram, ReachesOnlyTheReceiversRegisteredAtThatMoment)
{
    const TNetSettings settings;
    TNetLink link(settings);
    EXPECT_NO_THROW(link.DispatchDatagram("s1"));
    EXPECT_NO_THROW(link.DispatchDatagram("c\0\0"s));
    std::optional<TRecordingReceivers> receivers(std::in_place, link);
    TRecordingReceivers later(link);
    link.DispatchDatagram("s1");
    link.DispatchDatagram("c\1\0a"s);
    EXPECT_EQ(receivers->Bits, (std::vector<int> { 1 }));
    EXPECT_EQ(later.Chats, (std::vector<std::string> { "a" }));
    receivers.reset();
    link.DispatchDatagram("s0");
    EXPECT_EQ(later.Bits, (std::vector<int> { 1, 0 }));
}

// A receiver whose window goes while an earlier one lets the user interface
// run gets nothing more; one that opens meanwhile gets the next datagram.
TEST(DispatchDatagram, AWindowGoneDuringADispatchIsSkipped)
{
    const TNetSettings settings;
    TNetLink link(settings);
    TRecordingReceivers first(link);
    std::optional<TRecordingReceivers> second(std::in_place, link);
    std::optional<TRecordingReceivers> opened;
    first.OnBit = [&](int) {
        second.reset();
        if (!opened)
            opened.emplace(link);
    };
    link.DispatchDatagram("s1");
    EXPECT_EQ(first.Bits, (std::vector<int> { 1 }));
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->Bits.empty());
    link.DispatchDatagram("s0");
    EXPECT_EQ(opened->Bits, (std::vector<int> { 0 }));
}

// ---- the hand-off to the user-interface thread ---------------------------

TEST_F(NetLinkTest, FailureInsideAWindowIsSwallowedAndTheNextDatagramComes)
{
    std::vector<QString> reports;
    const TErrorSink previous
        = SetErrorSink([&](const QString&, const QString& text) { reports.push_back(text); });
    receivers.OnBit = [](int value) {
        if (value == 1)
            throw TAppError(QStringLiteral("window failed"));
    };
    link.RestartService(0);
    ASSERT_TRUE(peer.SendTo(link.ServicePort(), "s1"));
    ASSERT_TRUE(peer.SendTo(link.ServicePort(), "s0"));
    EXPECT_TRUE(WaitFor([&] { return receivers.Bits.size() == 2; }));
    EXPECT_TRUE(reports.empty());
    SetErrorSink(previous);
}

TEST_F(NetLinkTest, DispatchThatLetsTheUserInterfaceRunIsNeverEnteredTwice)
{
    link.RestartService(0);
    int depth = 0;
    int deepest = 0;
    std::size_t seenInside = 0;
    receivers.OnBit = [&](int value) {
        ++depth;
        deepest = std::max(deepest, depth);
        if (value == 0) {
            // The next datagram is queued, yet the nested event loop must
            // not take it.
            ASSERT_TRUE(peer.SendTo(link.ServicePort(), "s1"));
            ASSERT_TRUE(WaitFor([&] { return link.AcceptedDatagrams() == 2; }));
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            seenInside = receivers.Bits.size();
        }
        --depth;
    };
    ASSERT_TRUE(peer.SendTo(link.ServicePort(), "s0"));
    ASSERT_TRUE(WaitFor([&] { return receivers.Bits.size() == 2; }));
    EXPECT_EQ(seenInside, 1u);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(receivers.Bits, (std::vector<int> { 0, 1 }));
}

// A handler that lets only the link's work in between its steps gets every
// datagram already received, in order, without an event loop; one that
// asks from inside a dispatch gets none.
TEST_F(NetLinkTest, QueuedDispatchesRunOnRequestButNeverInsideADispatch)
{
    link.RestartService(0);
    for (const char* datagram : { "s1", "s0", "s1" })
        ASSERT_TRUE(peer.SendTo(link.ServicePort(), datagram));
    ASSERT_TRUE(WaitWithoutEventLoop([&] { return link.AcceptedDatagrams() == 3; }, 10000));
    EXPECT_TRUE(receivers.Bits.empty());
    std::size_t seenInside = 0;
    receivers.OnBit = [&](int) {
        if (receivers.Bits.size() == 1) {
            link.RunQueuedDispatches();
            seenInside = receivers.Bits.size();
        }
    };
    link.RunQueuedDispatches();
    EXPECT_EQ(seenInside, 1u);
    EXPECT_EQ(receivers.Bits, (std::vector<int> { 1, 0, 1 }));
}

TEST_F(NetLinkTest, BusyUserInterfaceLosesNothingAndKeepsTheOrder)
{
    link.RestartService(0);
    constexpr int kCount = 5000;
    // About 10,000 a second, as a peer's bits would come. The system's
    // socket buffer holds only a few hundred, and sending them all at once
    // would lose some whenever the receive thread waits for a processor.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCount; ++i) {
        std::this_thread::sleep_until(start + std::chrono::microseconds(100 * i));
        ASSERT_TRUE(peer.SendTo(link.ServicePort(), "s" + std::to_string(i % 10)));
    }
    // No event was processed while sending; now the queue is served.
    ASSERT_TRUE(WaitFor([&] { return receivers.Bits.size() == kCount; }));
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(receivers.Bits[i], i % 10) << i;
    EXPECT_EQ(link.DroppedDatagrams(), 0u);
}

TEST_F(NetLinkTest, StoppingOrRestartingFromInsideADispatchDoesNotDeadlock)
{
    link.RestartService(0);
    const int port = link.ServicePort();
    receivers.OnBit = [&](int value) {
        if (value == 1)
            link.RestartService(port);
        else if (value == 2)
            link.StopService();
    };
    ASSERT_TRUE(peer.SendTo(port, "s1"));
    ASSERT_TRUE(WaitFor([&] { return receivers.Bits.size() == 1; }));
    EXPECT_TRUE(link.ServiceRunning());
    ASSERT_TRUE(peer.SendTo(port, "s2"));
    ASSERT_TRUE(WaitFor([&] { return receivers.Bits.size() == 2; }));
    EXPECT_FALSE(link.ServiceRunning());
}

TEST_F(NetLinkTest, ThousandRestartsWhileAnotherThreadFloodsThePort)
{
    link.RestartService(0);
    const auto port = static_cast<std::uint16_t>(link.ServicePort());
    {
        const TLoopbackFlood flood(port);
        for (int i = 0; i < 1000; ++i) {
            link.RestartService(port);
            QCoreApplication::processEvents();
        }
    }

    EXPECT_TRUE(link.ServiceRunning());
    EXPECT_EQ(link.ServicePort(), port);
    bool marker = false;
    receivers.OnBit = [&](int value) { marker = marker || value == 0; };
    ASSERT_TRUE(peer.SendTo(port, "s0"));
    EXPECT_TRUE(WaitFor([&] { return marker; }, 60000));
}

} // namespace

TEST_F(NetLinkTest, InjectedDatagramsAreDispatchedInOrderWithoutTheSenderCheck)
{
    settings.Host = "192.0.2.1"; // nobody on loopback passes the sender check
    EXPECT_TRUE(link.InjectDatagram("s1"));
    EXPECT_TRUE(link.InjectDatagram(ChatDatagram("hi")));
    EXPECT_TRUE(link.InjectDatagram("s0"));
    ASSERT_TRUE(WaitFor([&] { return receivers.Bits.size() == 2 && receivers.Chats.size() == 1; }));
    EXPECT_EQ(receivers.Bits, (std::vector<int> { 1, 0 }));
    EXPECT_EQ(receivers.Chats.front(), "hi");
}

namespace {

std::string BitWire(const std::vector<int>& bits)
{
    std::string wire;
    for (int bit : bits)
        wire += "s" + std::to_string(bit);
    return wire;
}

// Bits sent with their frame wait for it, then leave one datagram each and
// in order: at the flush, or ahead of any other datagram sent meanwhile.
TEST_F(NetLinkTest, BitsHeldForTheFrameLeaveInOrderOneDatagramEach)
{
    const auto received = [&](std::size_t count) {
        std::string wire;
        for (std::size_t i = 0; i < count; ++i)
            wire += peer.Receive().value_or("(none)");
        return wire;
    };
    std::vector<int> bits;
    for (int i = 0; i < 300; ++i)
        bits.push_back((i * 7 / 3) & 1);

    for (int bit : bits)
        link.SendBitInFrame(bit);
    EXPECT_FALSE(peer.Receive(0).has_value()) << "a held bit left before its frame";
    link.SendChat("hi");
    EXPECT_EQ(received(bits.size() + 1), BitWire(bits) + "c\x02\x00hi"s);

    bits.clear();
    for (int i = 0; i < 2000; ++i)
        bits.push_back((i * 5 / 2) & 1);
    for (int bit : bits)
        link.SendBitInFrame(bit);
    link.FlushBits();
    EXPECT_EQ(received(bits.size()), BitWire(bits));
    link.FlushBits();
    EXPECT_FALSE(peer.Receive(0).has_value());
}

// Holds the send thread in the first datagram it shows the taps, and
// tells the thread it came on.
class THeldSendTap final : public TDatagramTap {
public:
    void Sent(TEndpoint, TEndpoint, std::string_view) override
    {
        if (Entered.exchange(true))
            return;
        Thread = std::this_thread::get_id();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!Released.load() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        SawCallerGoOn.store(CallerWentOn.load());
    }
    void Received(TEndpoint, TEndpoint, std::string_view, bool) override { }
    std::atomic<bool> Entered { false };
    std::atomic<bool> Released { false };
    std::atomic<bool> CallerWentOn { false };
    std::atomic<bool> SawCallerGoOn { false };
    std::thread::id Thread;
};

// A frame's bits leave from a thread of their own: the caller goes on
// while they are sent, and they still leave in order, before a datagram
// sent after them.
TEST_F(NetLinkTest, AFramesBitsLeaveBesideTheCallerInOrder)
{
    const auto tap = std::make_shared<THeldSendTap>();
    link.AddTap(tap);
    std::vector<int> bits;
    // Two batches: one leaves, held, while the next one waits.
    for (int i = 0; i < 1000; ++i)
        bits.push_back((i * 7 / 3) & 1);
    for (int bit : bits)
        link.SendBitInFrame(bit);
    link.FlushBits();
    tap->CallerWentOn.store(true);
    ASSERT_TRUE(WaitFor([&] { return tap->Entered.load(); }));
    tap->Released.store(true);
    link.SendChat("after");
    // The send thread was held in its tap while the caller's turn came back.
    EXPECT_TRUE(tap->SawCallerGoOn.load());
    EXPECT_NE(tap->Thread, std::this_thread::get_id());
    std::string wire;
    for (std::size_t i = 0; i <= bits.size(); ++i)
        wire += peer.Receive().value_or("(none)");
    EXPECT_EQ(wire, BitWire(bits) + "c\x05\x00"s + "after");
    link.RemoveTap(tap.get());
}

// A burst many times the receive thread's batch, then a lone datagram once
// the thread has gone back to waiting: every one dispatched, in order.
TEST_F(NetLinkTest, ABurstAndALoneDatagramAfterItArriveWholeAndInOrder)
{
    link.RestartService(0);
    constexpr int kBurst = 2000;
    for (int i = 0; i < kBurst; ++i)
        ASSERT_TRUE(peer.SendTo(link.ServicePort(), "s" + std::to_string(i % 10)));
    ASSERT_TRUE(WaitFor([&] { return receivers.Bits.size() == kBurst; }));
    ASSERT_TRUE(peer.SendTo(link.ServicePort(), ChatDatagram("after")));
    ASSERT_TRUE(WaitFor([&] { return receivers.Chats.size() == 1; }));
    for (int i = 0; i < kBurst; ++i)
        ASSERT_EQ(receivers.Bits[i], i % 10) << i;
    EXPECT_EQ(receivers.Chats.front(), "after");
    EXPECT_EQ(link.DroppedDatagrams(), 0u);
}

// Datagrams the system had no room for, or the queue, are lost with a
// count: every one sent is either received or counted as lost, the loss
// told with the next datagram that arrives.
TEST_F(NetLinkTest, DatagramsTheSystemDroppedAreCountedAsLost)
{
    SKIP_UNDER_WINE(
        "Windows tells no count of the datagrams its system dropped (Linux does, by SO_RXQ_OVFL)");
    link.RestartService(0);
    EXPECT_EQ(link.LostDatagrams(), 0u);
    const auto tap = std::make_shared<TBlockingTap>();
    link.AddTap(tap);
    TLoopbackSocket sender;
    ASSERT_TRUE(sender.SendTo(link.ServicePort(), "s1"));
    ASSERT_TRUE(WaitFor([&] { return tap->Entered.load(); }));
    for (int i = 0; i < kSystemFlood; ++i)
        (void)sender.SendTo(link.ServicePort(), "s0");
    tap->Released.store(true);
    std::size_t sent = 1 + kSystemFlood;
    // The last one may find the queue still full too; it goes again until
    // it arrives.
    const auto lastArrived = [&] { return receivers.Bits.size() > 1 && receivers.Bits.back() == 1; };
    for (int attempt = 0; attempt < 100 && !lastArrived(); ++attempt) {
        ASSERT_TRUE(sender.SendTo(link.ServicePort(), "s1"));
        ++sent;
        WaitFor(lastArrived, 1000);
    }
    ASSERT_TRUE(lastArrived());
    EXPECT_TRUE(WaitFor([&] { return receivers.Bits.size() + link.LostDatagrams() == sent; }))
        << receivers.Bits.size() << " received, " << link.LostDatagrams() << " lost of " << sent;
    EXPECT_GT(link.LostDatagrams(), 0u);
    link.RemoveTap(tap.get());
}

} // namespace
