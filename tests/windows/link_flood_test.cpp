#include "core/mycrypt_cipher.h"
#include "tests/net/peer_process.h"
#include "tests/support/wait.h"
#include "tests/support/workbench_host.h"
#include "windows/memo.h"

#include <QByteArray>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string ChatCommand(const std::string& text)
{
    return "chat " + QByteArray::fromStdString(TMyCrypt::EncryptText(text)).toHex().toStdString();
}

// A copy with the descrambler and chat windows open, its link on loopback,
// and another process (net_peer) sending to it.
class LinkFloodTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.OpenDescrembler();
        host.OpenChat();
        const std::string first = peer.NextLine();
        ASSERT_EQ(first.rfind("port ", 0), 0u) << first;
        host.Settings.HostPort = std::stoi(first.substr(5));
        peer.Tell("to " + std::to_string(host.Link.ServicePort()));
    }

    bool ChatShows(const char* text) const
    {
        return MemoText(host.Registry.Form_chat->Memo1).contains(QString::fromLatin1(text));
    }

    // Whether a call posted to the user-interface thread runs before the
    // deadline.
    static bool Answers(int deadlineMs)
    {
        bool answered = false;
        QTimer::singleShot(0, [&] { answered = true; });
        return WaitFor([&] { return answered; }, deadlineMs);
    }

    TWorkbenchHost host;
    TPeerProcess peer { QStringLiteral(NET_PEER_PATH), {}, { QStringLiteral("127.0.0.1") } };
};

TEST_F(LinkFloodTest, AChatLineAfterABitFloodShowsWithoutWaitingForTheFlood)
{
    // Far more bits than a descrambler window takes in the time: before,
    // they all queued up and the line came minutes later.
    peer.Tell("flood 200000 142000");
    peer.Tell("pause 1000");
    peer.Tell(ChatCommand("after the flood"));
    ASSERT_TRUE(WaitFor([&] { return host.BitsDispatched > 100; }));
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(Answers(1000)) << "the user interface froze under the flood";
    ASSERT_TRUE(WaitFor(
        [&] {
            return std::any_of(peer.Lines().begin(), peer.Lines().end(),
                [](const std::string& l) { return l.rfind("paused", 0) == 0; });
        },
        120000));
    // The line was sent when "paused" came; once a second of queued work
    // is done it is there (the deadline allows for a slow machine).
    EXPECT_TRUE(WaitFor([&] { return ChatShows("after the flood"); }, 10000));
}

TEST_F(LinkFloodTest, AScramblersSteadyStreamLosesNothingEvenWhileTheInterfaceIsBusy)
{
    // The link has measured what the descrambler window takes...
    peer.Tell("flood 100 500");
    ASSERT_TRUE(WaitFor([&] { return host.BitsDispatched == 100; }, 60000));
    // ...and then the test's thread takes no event for two seconds while a
    // scrambler's stream comes.
    peer.Tell("flood 1000 500");
    ASSERT_EQ(peer.NextLine(60000), "sent 100");
    ASSERT_EQ(peer.NextLine(60000), "sent 1000");
    peer.Tell(ChatCommand("end"));
    ASSERT_TRUE(WaitFor([&] { return ChatShows("end"); }, 60000));
    EXPECT_EQ(host.BitsDispatched, 1100);
    EXPECT_EQ(host.Link.DroppedDatagrams(), 0u);
}

} // namespace
