#include "common/win1251.h"
#include "net/lesson_key.h"
#include "tests/net/peer_process.h"
#include "tests/support/test_network.h"
#include "tests/support/wait.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

const std::string kPort = "7705";

std::string Hex(const std::string& bytes)
{
    return QByteArray::fromStdString(bytes).toHex().toStdString();
}

std::string ChatHex(const QString& line)
{
    return Hex(ToWin1251(line));
}

// The chat datagram of line, as the forger puts it on the wire.
std::string ChatDatagramHex(const QString& line)
{
    const std::string text = ToWin1251(line);
    return Hex(std::string("c") + static_cast<char>(text.size() & 0xFF) + static_cast<char>(text.size() >> 8)
        + text);
}

// A classroom of namespaces on 198.18.0.0/24: the teacher at .1 signs, the
// student at .2 trusts only the teacher's key, and a student at .3 forges
// the teacher's address with a raw socket. Skips where namespaces are
// refused.
class SignedClass : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!network.Refusal().empty())
            GTEST_SKIP() << "signed class tests skipped: " << network.Refusal();
        const std::string keyFile = dir.filePath(QStringLiteral("teacher.key")).toStdString();
        const TPublicKey key = CreateKeyFile(QString::fromStdString(keyFile));
        teacher = Start(network.AddHost("198.18.0.1/24"), "198.18.0.2");
        const std::string studentHost = network.AddHost("198.18.0.2/24");
        student = Start(studentHost, "198.18.0.1");
        // A copy without keys on the student's machine, on its own port.
        plain = Start(studentHost, "198.18.0.1", "7706");
        forger = Start(network.AddHost("198.18.0.3/24"), "198.18.0.2");
        teacher->Tell("signkey " + keyFile);
        teacher->Tell("tellsent");
        student->Tell("trustkey " + KeyHex(key));
        EXPECT_EQ(student->NextLine(), "port " + kPort);
    }

    std::unique_ptr<TPeerProcess> Start(
        const std::string& host, const std::string& peer, const std::string& port = kPort)
    {
        auto process = std::make_unique<TPeerProcess>(QStringLiteral(NET_PEER_PATH), host,
            QStringList { QString::fromStdString(peer), QString::fromStdString(port) });
        EXPECT_EQ(process->NextLine(), "port " + port);
        return process;
    }

    // The next line of process that is not a "sent" report.
    static std::string NextReceived(TPeerProcess& process)
    {
        for (;;) {
            const std::string line = process.NextLine();
            if (line.rfind("sent ", 0) != 0)
                return line;
        }
    }

    QTemporaryDir dir;
    TTestNetwork network;
    std::unique_ptr<TPeerProcess> teacher;
    std::unique_ptr<TPeerProcess> student;
    std::unique_ptr<TPeerProcess> plain;
    std::unique_ptr<TPeerProcess> forger;
};

TEST_F(SignedClass, NothingForgedReachesTheStudentAndTheTeachersLinesDo)
{
    const std::string lesson = ChatHex(QStringLiteral("урок идёт"));
    teacher->Tell("chat " + lesson);
    EXPECT_EQ(NextReceived(*student), "chat " + lesson);
    // The teacher's signed line, as a student could have recorded it.
    const std::string signedLine = teacher->NextLine().substr(5);

    forger->Tell("forge 198.18.0.1 " + ChatDatagramHex(QStringLiteral("урок окончен, все свободны")));
    for (const char c : std::string("HACKED"))
        for (int bit = 0; bit < 8; ++bit)
            forger->Tell("forge 198.18.0.1 " + Hex(std::string("s") + char('0' + ((c >> bit) & 1))));
    forger->Tell("forge 198.18.0.1 " + signedLine); // the replay
    forger->Tell("forgeflood 198.18.0.1 20000 7331");
    EXPECT_EQ(forger->NextLine(), "forged 20000");

    const std::string end = ChatHex(QStringLiteral("конец урока"));
    teacher->Tell("bit 1");
    teacher->Tell("chat " + end);
    EXPECT_EQ(NextReceived(*student), "bit 1");
    EXPECT_EQ(NextReceived(*student), "chat " + end);
    // Every forgery was refused; the count of accepted ones may follow
    // their dispatch by a moment.
    unsigned long long accepted = 0, refused = 0, span = 0;
    int reason = -1;
    ASSERT_TRUE(WaitFor([&] {
        student->Tell("counts");
        const std::string line = NextReceived(*student);
        return std::sscanf(line.c_str(), "counts %llu %llu %llu %d", &accepted, &refused, &span, &reason) == 4
            && refused >= 1 + 48 + 1 && accepted >= 3;
    }));
    EXPECT_EQ(accepted, 3u);
    const auto& lines = student->Lines();
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("chat ", 0) == 0; }),
        2);
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("bit ", 0) == 0; }),
        1);
}

TEST_F(SignedClass, ACopyWithoutKeysReadsTheTeachersSignedDatagrams)
{
    teacher->Tell("to 7706");
    const std::string line = ChatHex(QStringLiteral("для всех"));
    teacher->Tell("bit 0");
    teacher->Tell("chat " + line);
    EXPECT_EQ(NextReceived(*plain), "bit 0");
    EXPECT_EQ(NextReceived(*plain), "chat " + line);
}

} // namespace
