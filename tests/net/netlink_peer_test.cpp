#include "net/netlink.h"
#include "tests/net/recording_receivers.h"
#include "tests/support/wait.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// The other copy of the program, in its own process (tests/net/net_peer.cpp),
// sending to this test's link and printing what it receives from it.
class NetPeerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        peer.setProgram(QStringLiteral(NET_PEER_PATH));
        peer.setArguments({ QStringLiteral("127.0.0.1") });
        peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        peer.start();
        ASSERT_TRUE(peer.waitForStarted());
        const QByteArray first = ReadLine();
        ASSERT_TRUE(first.startsWith("port ")) << first.toStdString();
        settings.Host = "127.0.0.1";
        settings.HostPort = first.mid(5).toInt();
        link.RestartService(0);
        Tell("to " + std::to_string(link.ServicePort()));
    }

    void TearDown() override
    {
        peer.closeWriteChannel();
        if (!peer.waitForFinished(10000))
            peer.kill();
        peer.waitForFinished();
    }

    void Tell(const std::string& line)
    {
        peer.write(QByteArray::fromStdString(line + "\n"));
        peer.waitForBytesWritten();
    }

    // Blocks this thread, events included, until the peer prints a line.
    QByteArray ReadLine(int timeoutMs = 30000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!peer.canReadLine()) {
            if (deadline.hasExpired() || peer.state() == QProcess::NotRunning)
                return QByteArray();
            peer.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        }
        return peer.readLine().trimmed();
    }

    TNetSettings settings;
    TNetLink link { settings };
    TRecordingReceivers receivers { link };
    QProcess peer;
};

TEST_F(NetPeerTest, TwoProcessesExchangeBitsAndChat)
{
    link.SendBit(1);
    link.SendBit(0);
    link.SendChat("\x00\xFF\x7F\xE0"s);
    EXPECT_EQ(ReadLine(), "bit 1");
    EXPECT_EQ(ReadLine(), "bit 0");
    EXPECT_EQ(ReadLine(), "chat 00ff7fe0");

    Tell("bit 1");
    Tell("chat 48656c6c6f");
    Tell("bit 0");
    ASSERT_TRUE(WaitFor([&] { return receivers.Bits.size() == 2 && receivers.Chats.size() == 1; }));
    EXPECT_EQ(receivers.Bits, (std::vector<int> { 1, 0 }));
    EXPECT_EQ(receivers.Chats, (std::vector<std::string> { "Hello" }));
}

TEST_F(NetPeerTest, LongChatLinesCrossWholeBothWays)
{
    for (const int length : { 8190, 32767 }) {
        std::string line(static_cast<std::size_t>(length), '\0');
        for (int i = 0; i < length; ++i)
            line[static_cast<std::size_t>(i)] = static_cast<char>(i * 7 % 256);
        const QByteArray hex = QByteArray::fromStdString(line).toHex();
        link.SendChat(line);
        EXPECT_EQ(ReadLine(), "chat " + hex) << length;
        Tell("chat " + hex.toStdString());
        ASSERT_TRUE(WaitFor([&] { return !receivers.Chats.empty(); })) << length;
        EXPECT_EQ(receivers.Chats.front(), line) << length;
        receivers.Chats.clear();
    }
    EXPECT_EQ(link.DroppedDatagrams(), 0u);
}

TEST_F(NetPeerTest, BusyUserInterfaceGetsEveryBitOfAFloodInOrder)
{
    constexpr int kCount = 20000;
    Tell("flood " + std::to_string(kCount) + " 10000");
    // The user-interface thread processes no event until the peer is done
    // (about two seconds): everything has to wait in the queue.
    ASSERT_EQ(ReadLine(60000), QByteArray::fromStdString("sent " + std::to_string(kCount)));
    ASSERT_TRUE(WaitFor([&] { return receivers.Bits.size() >= std::size_t { kCount }; }, 60000))
        << receivers.Bits.size();
    ASSERT_EQ(receivers.Bits.size(), std::size_t { kCount });
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(receivers.Bits[i], i % 10) << "datagram " << i;
    EXPECT_EQ(link.DroppedDatagrams(), 0u);
}

} // namespace
