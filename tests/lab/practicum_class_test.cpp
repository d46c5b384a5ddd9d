/*
 * Runs a lesson between four processes, each on its own host of a test network and all on one
 * multicast group. The test drives them through text commands and replies: lesson, sentence, each
 * student's check, then the teacher's rows. Each stage is confirmed at every student before the
 * next begins.
 */
#include "tests/net/peer_process.h"
#include "tests/support/test_network.h"
#include "tests/support/wait.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

const QString kGroup = QStringLiteral("239.255.77.5");
const QString kPort = QStringLiteral("7705");

// A teacher at 198.18.0.1 and three students from 198.18.0.11 in network
// namespaces on a private bridge, every copy on the group.
class PracticumClass : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so the body can rely on all four
        // peers having been started.
        if (!network.Refusal().empty())
            GTEST_SKIP() << "practicum class tests skipped: " << network.Refusal();
        const char* names[] = { "Аня", "Борис", "Вера" };
        for (int i = 0; i < 3; ++i)
            students.push_back(Start("student", names[i], "198.18.0." + std::to_string(11 + i) + "/24"));
        // The teacher starts last, after each student was asked for its "ready", so the students
        // are on the group before anything is sent.
        teacher = Start("teacher", "учитель", "198.18.0.1/24");
    }

    std::unique_ptr<TPeerProcess> Start(const char* role, const char* name, const std::string& address)
    {
        auto peer
            = std::make_unique<TPeerProcess>(QStringLiteral(PRACTICUM_PEER_PATH), network.AddHost(address),
                QStringList { QString::fromLatin1(role), QString::fromUtf8(name), kGroup, kPort });
        // This check doesn't stop the test, as the fatal form can't be used in a function that
        // returns a value.
        EXPECT_EQ(peer->NextLine(60000), "ready");
        return peer;
    }

    // Asks until every student's state is the one wanted.
    bool EveryStudentSays(const std::string& state)
    {
        // Each "state" takes exactly one reply, which keeps questions and answers in step. The
        // first student with another state ends the pass, and the next pass asks from the start
        // again.
        return WaitFor([&] {
            for (const auto& student : students) {
                student->Tell("state");
                if (student->NextLine() != state)
                    return false;
            }
            return true;
        });
    }

    // Declared first so that it is destroyed last, after the peer processes that run on its hosts.
    TTestNetwork network;
    std::vector<std::unique_ptr<TPeerProcess>> students;
    std::unique_ptr<TPeerProcess> teacher;
};

} // namespace

TEST_F(PracticumClass, EachStudentSolvesFromWhatItReceivedAndTheTeacherSeesThree)
{
    teacher->Tell("lesson");
    ASSERT_EQ(teacher->NextLine(), "sent");
    ASSERT_TRUE(EveryStudentSays("state 1 0"));
    // The sentence has 13 characters of one byte each; with the closing byte that is 14 * 8 = 112
    // bits, the count each student must reach.
    teacher->Tell("sentence");
    ASSERT_EQ(teacher->NextLine(60000), "sent");
    // "Привет, класс" and its closing 13.
    ASSERT_TRUE(EveryStudentSays("state 1 112"));
    for (const auto& student : students) {
        student->Tell("check 77");
        EXPECT_EQ(student->NextLine(), "verdict right");
    }
    // The results travel separately from the verdicts, so the teacher is asked repeatedly until
    // three students, all three with a solved task, are listed.
    EXPECT_TRUE(WaitFor([&] {
        teacher->Tell("rows");
        return teacher->NextLine() == "rows 3 3";
    }));
}
