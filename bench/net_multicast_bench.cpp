// One teacher sending bits to a group and 1, 8 and 32 students receiving
// them, each a net_peer in its own network namespace on one private
// bridge, next to the same sender with one unicast receiver, measured in
// the same run: bits per second at each receiver (from its first bit to
// its last) and bits lost; and each group lesson once more with a bare
// sender and bare receivers (plain sockets) on the same bridge. Needs root
// for the namespaces.
#include "tests/net/peer_process.h"
#include "tests/support/test_network.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr long kBits = 100000;
constexpr long kRate = 142000; // a flood's rate, beyond any scrambler's

struct TCounts {
    unsigned long long Accepted = 0;
    unsigned long long Span = 0;
};

TCounts AskCounts(TPeerProcess& peer)
{
    peer.Tell("counts");
    TCounts counts;
    unsigned long long refused = 0;
    (void)std::sscanf(
        peer.NextLine().c_str(), "counts %llu %llu %llu", &counts.Accepted, &refused, &counts.Span);
    return counts;
}

// Runs one lesson and prints its line; false when namespaces are refused.
bool Lesson(const char* name, int receivers, bool group)
{
    TTestNetwork network;
    if (!network.Refusal().empty()) {
        std::printf("skipped: %s\n", network.Refusal().c_str());
        return false;
    }
    const QString peerPath = QStringLiteral(NET_PEER_PATH);
    // A student's Host is the group, or the teacher for the unicast lesson;
    // the teacher's is the group or the one student.
    const QString studentsHost = group ? QStringLiteral("239.255.77.5") : QStringLiteral("198.18.0.1");
    const QString teachersHost = group ? QStringLiteral("239.255.77.5") : QStringLiteral("198.18.0.11");
    std::vector<std::unique_ptr<TPeerProcess>> students;
    for (int i = 0; i < receivers; ++i) {
        const std::string address
            = "198.18." + std::to_string(i / 200) + "." + std::to_string(11 + i % 200) + "/16";
        students.push_back(std::make_unique<TPeerProcess>(
            peerPath, network.AddHost(address), QStringList { studentsHost, QStringLiteral("7705") }));
        (void)students.back()->NextLine(); // "port"
        students.back()->Tell("quiet");
    }
    TPeerProcess teacher(
        peerPath, network.AddHost("198.18.0.1/16"), { teachersHost, QStringLiteral("7705") });
    (void)teacher.NextLine();
    teacher.Tell("quiet");
    teacher.Tell("flood " + std::to_string(kBits) + " " + std::to_string(kRate));
    const auto start = std::chrono::steady_clock::now();
    (void)teacher.NextLine(120000); // "sent"
    const double sending = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // Done when no student's count moves any more.
    std::vector<TCounts> counts(students.size());
    for (bool moving = true; moving;) {
        moving = false;
        for (std::size_t i = 0; i < students.size(); ++i) {
            const TCounts now = AskCounts(*students[i]);
            moving = moving || now.Accepted != counts[i].Accepted;
            counts[i] = now;
        }
        if (moving)
            QThread::msleep(200); // a benchmark's settling pause, not a test's wait
    }
    std::vector<double> rates;
    unsigned long long lost = 0;
    for (const TCounts& c : counts) {
        rates.push_back(
            c.Span ? (static_cast<double>(c.Accepted) - 1) * 1e6 / static_cast<double>(c.Span) : 0);
        lost += kBits - std::min<unsigned long long>(c.Accepted, kBits);
    }
    std::sort(rates.begin(), rates.end());
    std::printf("%-20s %2d receiver(s): sender %7.0f bits/s; at a receiver min %7.0f median %7.0f "
                "max %7.0f bits/s; lost %llu of %llu\n",
        name, receivers, kBits / sending, rates.front(), rates[rates.size() / 2], rates.back(), lost,
        static_cast<unsigned long long>(kBits) * counts.size());
    return true;
}

// The same group lesson with a bare sender and bare receivers on the same
// bridge: what the machine itself manages.
void BareLesson(int receivers)
{
    TTestNetwork network;
    if (!network.Refusal().empty())
        return;
    const QString barePath = QStringLiteral(BARE_GROUP_PEER_PATH);
    const QString group = QStringLiteral("239.255.77.5");
    std::vector<std::unique_ptr<TPeerProcess>> students;
    for (int i = 0; i < receivers; ++i) {
        const std::string address
            = "198.18." + std::to_string(i / 200) + "." + std::to_string(11 + i % 200) + "/16";
        students.push_back(std::make_unique<TPeerProcess>(barePath, network.AddHost(address),
            QStringList {
                QStringLiteral("receive"), group, QStringLiteral("7705"), QStringLiteral("2000") }));
        (void)students.back()->NextLine(); // "ready"
    }
    const auto start = std::chrono::steady_clock::now();
    TPeerProcess teacher(barePath, network.AddHost("198.18.0.1/16"),
        { QStringLiteral("send"), group, QStringLiteral("7705"), QString::number(kBits),
            QString::number(kRate) });
    (void)teacher.NextLine(120000); // "sent"
    const double sending = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::vector<double> rates;
    unsigned long long lost = 0;
    for (const auto& student : students) {
        unsigned long long accepted = 0;
        unsigned long long span = 0;
        (void)std::sscanf(student->NextLine(60000).c_str(), "counts %llu %llu", &accepted, &span);
        rates.push_back(span ? (static_cast<double>(accepted) - 1) * 1e6 / static_cast<double>(span) : 0);
        lost += kBits - std::min<unsigned long long>(accepted, kBits);
    }
    std::sort(rates.begin(), rates.end());
    std::printf("%-20s %2d receiver(s): sender %7.0f bits/s; at a receiver min %7.0f median %7.0f "
                "max %7.0f bits/s; lost %llu of %llu\n",
        "bare group", receivers, kBits / sending, rates.front(), rates[rates.size() / 2], rates.back(), lost,
        static_cast<unsigned long long>(kBits) * receivers);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::printf("%ld bits sent at up to %ld a second\n", kBits, kRate);
    if (!Lesson("baseline: unicast", 1, false))
        return 0;
    for (const int receivers : { 1, 8, 32 }) {
        Lesson("group", receivers, true);
        BareLesson(receivers);
    }
    return 0;
}
