#include "net/datagram_format.h"
#include "net/netlink.h"
#include "tests/net/loopback_socket.h"
#include "tests/net/recording_receivers.h"
#include "tests/support/wait.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// The practicum's two receivers beside the workbench's own.
class TPracticumReceivers final : public TBitReceiver, public TLessonReceiver, public TResultReceiver {
public:
    explicit TPracticumReceivers(TNetLink& link)
        : m_bits(link.Receivers().Add<TBitReceiver>(*this))
        , m_lessons(link.Receivers().Add<TLessonReceiver>(*this))
        , m_results(link.Receivers().Add<TResultReceiver>(*this))
    {
    }

    struct TLesson {
        TEndpoint From;
        std::uint16_t ReplyPort;
        std::string Text;
    };
    std::vector<int> Bits;
    // Kept apart from Bits so that a test can tell a NoteBit call from a ReceiveBit call.
    std::vector<int> NotedBits;
    std::vector<TLesson> Lessons;
    std::vector<std::pair<TEndpoint, TResultReport>> Results;

    void ReceiveBit(int value) override { Bits.push_back(value); }
    void ReceiveLesson(TEndpoint from, std::uint16_t replyPort, std::string_view lesson) override
    {
        // The lesson comes as a view, so its text is copied to outlive the call.
        Lessons.push_back({ from, replyPort, std::string(lesson) });
    }
    void NoteBit(int value) override { NotedBits.push_back(value); }
    void NoteChat(std::string_view) override { }
    void ReceiveResult(TEndpoint from, const TResultReport& result) override
    {
        Results.emplace_back(from, result);
    }

private:
    TDatagramReceivers::TRegistration m_bits;
    TDatagramReceivers::TRegistration m_lessons;
    TDatagramReceivers::TRegistration m_results;
};

constexpr TIPv4 kLoopback = 0x7F000001;

} // namespace

TEST(PracticumDatagram, AResultTravelsAsItsBytes)
{
    const TResultReport result { 0x04030201, 2, true, 5, "\xC8\xE2\xE0\xED" }; // "Иван"
    const std::string bytes = ResultDatagram(result);
    // The number goes low byte first, 0x04030201 as 01 02 03 04; then 2, true as 1, 5, the name's
    // length 4 and its four bytes.
    EXPECT_EQ(bytes, "r\x01\x02\x03\x04\x02\x01\x05\x04\xC8\xE2\xE0\xED"s);
    EXPECT_EQ(ResultOf(bytes), result);
    // A signature after it is no part of it.
    EXPECT_EQ(ResultOf(bytes + "trailer"), result);
}

TEST(PracticumDatagram, ALessonCarriesTheReplyPortAndTheFile)
{
    const std::string file = "Streamlab practicum 1\n";
    const std::string bytes = LessonDatagram(0x1E19, file);
    // After the p come the port 0x1E19 as 19 1E and the length of the 22-byte file as 16 00, both
    // low byte first.
    EXPECT_EQ(bytes.substr(0, 5), "p\x19\x1E\x16\x00"s);
    const std::string signed_ = bytes + "trailer";
    const auto lesson = LessonOf(signed_);
    ASSERT_TRUE(lesson);
    EXPECT_EQ(lesson->ReplyPort, 0x1E19);
    EXPECT_EQ(lesson->Lesson, file);
}

TEST(PracticumDatagram, MalformedOnesAreNone)
{
    const std::string result = ResultDatagram({ 7, 1, false, 0, "a" });
    const std::vector<std::pair<const char*, std::string>> results = {
        { "empty", "" },
        { "header only", "r\x07\x00\x00\x00\x01\x00\x00"s },
        { "name cut", result.substr(0, 8) + "\x05"s + "ab" },
        { "no name", "r\x07\x00\x00\x00\x01\x00\x00\x00"s },
        { "task 0", "r\x07\x00\x00\x00\x00\x00\x00\x01x"s },
        { "verdict 3", "r\x07\x00\x00\x00\x01\x03\x00\x01x"s },
        { "a bit", "s1" },
    };
    for (const auto& [name, bytes] : results)
        EXPECT_FALSE(ResultOf(bytes)) << name;
    const std::vector<std::pair<const char*, std::string>> lessons = {
        { "empty", "" },
        { "short header", "p\x01\x02\x03"s },
        { "cut", "p\x01\x02\x05\x00"s + "abc" },
        { "chat", "c\x00\x00"s },
    };
    for (const auto& [name, bytes] : lessons)
        EXPECT_FALSE(LessonOf(bytes)) << name;
}

// Over a real link on loopback: lessons and results reach their receivers
// with their sender; a copy without the practicum drops them and its bits
// go on as before.
TEST(PracticumDatagram, TheLinkHandsThemOnWithTheirSender)
{
    TNetSettings settings;
    settings.Host = "127.0.0.1";
    TNetLink link(settings);
    TPracticumReceivers receivers(link);
    link.RestartService(0);
    settings.HostPort = link.ServicePort();
    TLoopbackSocket teacher;

    ASSERT_TRUE(teacher.SendTo(settings.HostPort, LessonDatagram(4242, "lesson")));
    link.SendDatagramTo(
        kLoopback, static_cast<std::uint16_t>(settings.HostPort), ResultDatagram({ 9, 3, true, 2, "x" }));
    link.SendBit(1);
    ASSERT_TRUE(WaitFor([&] { return receivers.Bits.size() == 1; }));
    ASSERT_EQ(receivers.Lessons.size(), 1u);
    EXPECT_EQ(receivers.Lessons[0].From, (TEndpoint { kLoopback, teacher.Port() }));
    EXPECT_EQ(receivers.Lessons[0].ReplyPort, 4242);
    EXPECT_EQ(receivers.Lessons[0].Text, "lesson");
    ASSERT_EQ(receivers.Results.size(), 1u);
    EXPECT_EQ(receivers.Results[0].first.Address, kLoopback);
    EXPECT_EQ(receivers.Results[0].second, (TResultReport { 9, 3, true, 2, "x" }));
    EXPECT_EQ(receivers.NotedBits, std::vector<int> { 1 });
}

TEST(PracticumDatagram, ACopyWithoutThePracticumDropsThem)
{
    TNetSettings settings;
    settings.Host = "127.0.0.1";
    TNetLink link(settings);
    TRecordingReceivers receivers(link);
    link.RestartService(0);
    settings.HostPort = link.ServicePort();
    link.SendBit(0);
    link.SendDatagram(LessonDatagram(1, "s1"));
    link.SendDatagram(ResultDatagram({ 1, 1, true, 1, "s1" }));
    link.SendBit(1);
    ASSERT_TRUE(WaitFor([&] { return receivers.Bits.size() == 2; }));
    EXPECT_EQ(receivers.Bits, (std::vector<int> { 0, 1 }));
    EXPECT_TRUE(receivers.Chats.empty());
}

// A test's answer and verdict: each field as it was, every cut refused.
TEST(PracticumDatagram, AnAnswerAndItsVerdictTravelWholeOrNotAtAll)
{
    const TAnswerReport answer { 40001, 0xA1B2C3D4, 7, "1", "0110 1001", "\xC5\xE2\xE0" };
    const std::string answerBytes = AnswerDatagram(answer);
    EXPECT_EQ(answerBytes.substr(0, 8), "a\x41\x9C\xD4\xC3\xB2\xA1\x07"s);
    EXPECT_EQ(AnswerOf(answerBytes), answer);
    EXPECT_EQ(AnswerOf(answerBytes + "trailer"), answer) << "room for a signature";
    const TVerdictReport verdict { 0xA1B2C3D4, 7, TVerdictKind::Wrong, 0, 2, -1, "\xC5\xE2\xE0" };
    const std::string verdictBytes = VerdictDatagram(verdict);
    EXPECT_EQ(VerdictOf(verdictBytes), verdict);
    TVerdictReport spent = verdict;
    spent.Verdict = TVerdictKind::Spent;
    spent.TriesLeft = 0;
    EXPECT_EQ(VerdictOf(VerdictDatagram(spent)), spent);
    for (std::size_t cut = 0; cut < answerBytes.size(); ++cut)
        EXPECT_FALSE(AnswerOf(answerBytes.substr(0, cut))) << cut;
    for (std::size_t cut = 0; cut < verdictBytes.size(); ++cut)
        EXPECT_FALSE(VerdictOf(verdictBytes.substr(0, cut))) << cut;
    std::string noTask = answerBytes;
    noTask[7] = 0;
    EXPECT_FALSE(AnswerOf(noTask));
    std::string noVerdict = verdictBytes;
    noVerdict[6] = 4;
    EXPECT_FALSE(VerdictOf(noVerdict));
    EXPECT_FALSE(AnswerOf(AnswerDatagram({ 1, 1, 1, "x", "", "" }))) << "no name";
}
