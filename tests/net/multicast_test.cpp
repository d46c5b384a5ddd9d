#include "tests/net/peer_process.h"
#include "tests/support/test_network.h"
#include "tests/support/wait.h"

#include <QByteArray>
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
