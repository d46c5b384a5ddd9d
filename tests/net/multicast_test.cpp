#include "tests/net/peer_process.h"
#include "tests/support/test_network.h"
#include "tests/support/wait.h"

#include <QByteArray>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kGroup = "239.255.77.5";
const std::string kPort = "7705";

// A classroom on a private network of namespaces: the teacher at
// 198.18.0.1, the students from 198.18.0.11, all on 198.18.0.0/24, and
// every copy's Host the group. Skips where namespaces are refused.
class MulticastTest : public ::testing::Test {
protected:
    void StartClass(int studentCount, const std::string& teacherTtl = "1")
    {
        if (!network.Refusal().empty())
            GTEST_SKIP() << "multicast tests skipped: " << network.Refusal();
        for (int i = 0; i < studentCount; ++i)
            students.push_back(Start(network.AddHost("198.18.0." + std::to_string(11 + i) + "/24")));
        teacher = Start(network.AddHost("198.18.0.1/24"), teacherTtl);
    }

    std::unique_ptr<TPeerProcess> Start(const std::string& host, const std::string& ttl = "1")
    {
        auto peer = std::make_unique<TPeerProcess>(QStringLiteral(NET_PEER_PATH), host,
            QStringList {
                QString::fromStdString(kGroup), QString::fromStdString(kPort), QString::fromStdString(ttl) });
        // "port" is printed once the group is joined.
        EXPECT_EQ(peer->NextLine(), "port " + kPort);
        return peer;
    }

    // Asks every student for its counters and waits until done says yes to
    // each answer (accepted, refused).
    template <typename Done> bool CountsReach(Done done)
    {
        return WaitFor([&] {
            bool all = true;
            for (const auto& student : students) {
                student->Tell("counts");
                const std::string line = student->NextLine();
                unsigned long long accepted = 0, refused = 0, span = 0;
                if (std::sscanf(line.c_str(), "counts %llu %llu %llu", &accepted, &refused, &span) != 3
                    || !done(accepted, refused))
                    all = false;
            }
            return all;
        });
    }

    TTestNetwork network;
    std::vector<std::unique_ptr<TPeerProcess>> students;
    std::unique_ptr<TPeerProcess> teacher;
};

// Runs ip with arguments; a failure fails the test.
void Ip(const QStringList& arguments)
{
    QProcess ip;
    ip.start(QStringLiteral("ip"), arguments);
    ASSERT_TRUE(ip.waitForFinished(30000)) << arguments.join(QLatin1Char(' ')).toStdString();
    ASSERT_EQ(ip.exitCode(), 0) << arguments.join(QLatin1Char(' ')).toStdString() << ": "
                                << ip.readAllStandardError().toStdString();
}

// A machine whose only address is on the classroom's network: no default
// route, so the system has no interface of its own for a group.
std::string HostWithoutDefaultRoute(TTestNetwork& network, const std::string& address)
{
    const std::string host = network.AddHost(address);
    Ip({ QStringLiteral("-n"), QString::fromStdString(host), QStringLiteral("route"), QStringLiteral("del"),
        QStringLiteral("default") });
    return host;
}

std::string Hex(const std::string& bytes)
{
    return QByteArray::fromStdString(bytes).toHex().toStdString();
}

TEST_F(MulticastTest, EveryStudentGetsEveryBitAndLineInOrderAndTheTeacherHearsItself)
{
    StartClass(8);
    if (IsSkipped())
        return;
    constexpr int kBits = 10000;
    constexpr int kLines = 100;
    // Paced as a fast scrambler sends.
    teacher->Tell("flood " + std::to_string(kBits) + " 5000");
    std::vector<std::string> expected;
    for (int i = 0; i < kBits; ++i)
        expected.push_back("bit " + std::to_string(i % 10));
    for (int i = 0; i < kLines; ++i) {
        const std::string line = "line " + std::to_string(i) + " \xE0\xE1\xE2";
        teacher->Tell("chat " + Hex(line));
        expected.push_back("chat " + Hex(line));
    }
    const auto heard = [&](const TPeerProcess& peer, std::size_t extra) {
        return peer.Lines().size() >= expected.size() + extra || !peer.Running();
    };
    ASSERT_TRUE(WaitFor(
        [&] {
            for (const auto& student : students)
                if (!heard(*student, 0))
                    return false;
            return heard(*teacher, 2); // its own "port" and "sent" lines besides
        },
        120000));
    for (std::size_t s = 0; s < students.size(); ++s) {
        std::vector<std::string> lines(students[s]->Lines().begin() + 1, students[s]->Lines().end());
        ASSERT_EQ(lines.size(), expected.size()) << "student " << s;
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(lines[i], expected[i]) << "student " << s << ", line " << i;
    }
    std::vector<std::string> own;
    for (const std::string& line : teacher->Lines())
        if (line.rfind("bit ", 0) == 0 || line.rfind("chat ", 0) == 0)
            own.push_back(line);
    EXPECT_EQ(own, expected);
}

TEST_F(MulticastTest, ASenderFromAnotherNetworkOnTheSameWireIsRefusedEverywhere)
{
    StartClass(3);
    if (IsSkipped())
        return;
    // On the students' wire, but 198.18.1.0/24 is none of their networks.
    const auto outsider = Start(network.AddHost("198.18.1.1/24"));
    outsider->Tell("flood 200 5000");
    ASSERT_EQ(outsider->NextLine(), "sent 200");
    EXPECT_TRUE(CountsReach([](auto accepted, auto refused) { return accepted == 0 && refused == 200; }));
    for (const auto& student : students)
        for (const std::string& line : student->Lines())
            EXPECT_EQ(line.rfind("bit", 0), std::string::npos) << line;

    // The teacher, on their network, is still heard.
    teacher->Tell("bit 1");
    EXPECT_TRUE(CountsReach([](auto accepted, auto) { return accepted == 1; }));
}

// Without a default route and without Interface in net.cfg, the one
// interface of the machine carries the group both ways.
TEST_F(MulticastTest, WithoutADefaultRouteTheOnlyInterfaceCarriesTheGroup)
{
    if (!network.Refusal().empty())
        GTEST_SKIP() << "multicast tests skipped: " << network.Refusal();
    const auto student = Start(HostWithoutDefaultRoute(network, "198.18.0.11/24"));
    teacher = Start(HostWithoutDefaultRoute(network, "198.18.0.1/24"));
    ASSERT_TRUE(student->Running());
    ASSERT_TRUE(teacher->Running());
    teacher->Tell("bit 1");
    teacher->Tell("chat " + Hex("\xE0\xE1"));
    EXPECT_EQ(student->NextLine(), "bit 1");
    EXPECT_EQ(student->NextLine(), "chat " + Hex("\xE0\xE1"));
    EXPECT_EQ(teacher->NextLine(), "bit 1");
}

// With two interfaces and no route for the group, the program cannot
// choose: the message names the cause and the key to set.
TEST_F(MulticastTest, WithoutARouteAndWithTwoInterfacesTheMessageNamesTheKey)
{
    if (!network.Refusal().empty())
        GTEST_SKIP() << "multicast tests skipped: " << network.Refusal();
    const std::string host = HostWithoutDefaultRoute(network, "198.18.0.1/24");
    const QString ns = QString::fromStdString(host);
    // A second interface with an address of its own: one end of a veth pair.
    const auto ip = [&](const QString& command) {
        ASSERT_NO_FATAL_FAILURE(
            Ip(QStringList { QStringLiteral("-n"), ns } + command.split(QLatin1Char(' '))));
    };
    ip(QStringLiteral("link add second type veth peer name second-peer"));
    ip(QStringLiteral("addr add 198.19.0.1/24 dev second"));
    ip(QStringLiteral("link set second up"));
    QProcess peer;
    peer.start(QStringLiteral("ip"),
        TTestNetwork::InHost(host, QStringLiteral(NET_PEER_PATH),
            { QString::fromStdString(kGroup), QString::fromStdString(kPort) }));
    // A peer that did start ends with its input.
    ASSERT_TRUE(peer.waitForStarted(30000));
    peer.closeWriteChannel();
    ASSERT_TRUE(peer.waitForFinished(30000));
    EXPECT_EQ(peer.exitCode(), 1);
    EXPECT_EQ(QString::fromLocal8Bit(peer.readAllStandardError()).trimmed(),
        QStringLiteral(
            "net_peer: Нет маршрута для группы 239.255.77.5: укажите Interface= в net.cfg (например "
            "Interface=eth0)"));
}

TEST_F(MulticastTest, TimeToLiveZeroStaysOnTheTeachersMachine)
{
    StartClass(3, "0");
    if (IsSkipped())
        return;
    for (int i = 0; i < 50; ++i)
        teacher->Tell("bit 1");
    teacher->Tell("ttl 1");
    teacher->Tell("bit 0"); // leaves the machine, after the others if they had
    for (const auto& student : students)
        EXPECT_EQ(student->NextLine(), "bit 0");
    // The teacher's own copy heard all of them.
    ASSERT_TRUE(WaitFor([&] { return teacher->Lines().size() == 1 + 51; }));
    EXPECT_EQ(teacher->Lines().back(), "bit 0");
    EXPECT_TRUE(CountsReach([](auto accepted, auto refused) { return accepted == 1 && refused == 0; }));
}

} // namespace
