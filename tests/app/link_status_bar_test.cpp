#include "app/link_status.h"
#include "app/link_status_bar.h"
#include "common/app_error.h"
#include "net/netlink.h"
#include "tests/net/loopback_socket.h"
#include "tests/net/system_loss.h"
#include "tests/support/wait.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <atomic>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using TClock = TLinkStatus::TClock;

constexpr TIPv4 kTeacher = 0xC6120001; // 198.18.0.1
constexpr TIPv4 kStranger = 0x7F000002; // 127.0.0.2

// The counts are running totals, and the time is measured from the start of the script, not from
// the row before.
struct StatusStep {
    const char* what;
    std::chrono::milliseconds at;
    std::uint64_t accepted;
    std::uint64_t refused;
    bool lastRefused;
    const char* refusal; // expected text; "" for none
};

TEST(LinkStatus, ARefusalShowsUntilTheNextAcceptedOneOrForTenSeconds)
{
    // The text counts refusals since it last ended. It goes exactly 10 s after the refusals seen
    // at 2 s, with a total of 5, so at 13 s a total of 7 shows 7 - 5 = 2. At 14.5 s the accepted
    // one swallows the total of 9, so 10 at 15 s shows 1.
    const std::vector<StatusStep> steps = {
        { "quiet start", 0ms, 0, 0, false, "" },
        { "first refusal", 100ms, 0, 1, true,
            "Отклонено 1 датаграмм от 127.0.0.2: Host в net.cfg указывает на 198.18.0.1" },
        { "more refusals", 2s, 0, 5, true,
            "Отклонено 5 датаграмм от 127.0.0.2: Host в net.cfg указывает на 198.18.0.1" },
        { "still shown after 9.9 s", 11900ms, 0, 5, true,
            "Отклонено 5 датаграмм от 127.0.0.2: Host в net.cfg указывает на 198.18.0.1" },
        { "gone after 10 s", 12s, 0, 5, true, "" },
        { "new refusals count anew", 13s, 0, 7, true,
            "Отклонено 2 датаграмм от 127.0.0.2: Host в net.cfg указывает на 198.18.0.1" },
        { "an accepted one ends it", 14s, 1, 7, false, "" },
        { "refusals, then an accepted one, in one look", 14500ms, 2, 9, false, "" },
        { "and the next refusal begins again", 15s, 2, 10, true,
            "Отклонено 1 датаграмм от 127.0.0.2: Host в net.cfg указывает на 198.18.0.1" },
    };
    TLinkStatus status;
    const TClock::time_point start;
    for (const StatusStep& step : steps) {
        status.Update({ 7705, kTeacher, step.accepted, step.refused,
                          step.refused ? std::optional<TIPv4>(kStranger) : std::nullopt, step.lastRefused },
            start + step.at);
        EXPECT_EQ(status.RefusalText(), QString::fromUtf8(step.refusal)) << step.what;
    }
    EXPECT_EQ(status.ServiceText(), QStringLiteral("Порт сервиса: 7705"));
    EXPECT_EQ(status.PeerText(), QStringLiteral("Host: 198.18.0.1"));

    // One second after the last refusal the count goes on from 9: 11 - 9 = 2. Port 0 reads as a
    // stopped service.
    status.Update({ 0, std::nullopt, 2, 11, kStranger, true }, start + 16s);
    EXPECT_EQ(status.ServiceText(), QStringLiteral("Сервис остановлен"));
    EXPECT_EQ(status.PeerText(), QStringLiteral("Host не найден"));
    EXPECT_EQ(status.RefusalText(), QStringLiteral("Отклонено 2 датаграмм от 127.0.0.2: Host не найден"));
}

// A flood of refused datagrams during a lesson: said with its count and
// its busiest senders, and not hidden by the teacher's datagrams taken
// between the forged ones.
TEST(LinkStatus, AFloodIsShownWithItsSendersWhileTheLessonGoesOn)
{
    const std::vector<TRefusalSource> sources { { kStranger, 48000 }, { 0xC6120003, 2000 } };
    TLinkStatus status;
    const TClock::time_point start;
    const auto look = [&](std::chrono::milliseconds at, std::uint64_t accepted, std::uint64_t refused, bool last) {
        status.Update({ 7705, kTeacher, accepted, refused, kStranger, last, TRefusalReason::BadSignature, 0, sources },
            start + at);
        return status.RefusalText();
    };
    EXPECT_EQ(look(0ms, 0, 0, false), QString());
    EXPECT_FALSE(look(250ms, 10, 400, true).isEmpty());
    EXPECT_FALSE(status.Bulk());
    const QString flood = look(500ms, 20, 50000, false);
    EXPECT_TRUE(status.Bulk());
    EXPECT_TRUE(flood.contains(QStringLiteral("50000")) || flood.contains(QStringLiteral("50 000"))
        || flood.contains(QStringLiteral("50,000")))
        << flood.toStdString();
    EXPECT_TRUE(flood.contains(QStringLiteral("127.0.0.2 (48")) && flood.contains(QStringLiteral("198.18.0.3")))
        << flood.toStdString();
    // The lesson's datagrams keep coming; the flood stays said.
    EXPECT_FALSE(look(5s, 900, 50000, false).isEmpty());
    EXPECT_TRUE(look(10600ms, 1900, 50000, false).isEmpty());
    EXPECT_FALSE(status.Bulk());
}

TEST(LinkStatus, DatagramsLostShowTheirCountOnceThereAreAny)
{
    TLinkStatus status;
    const TClock::time_point start;
    const std::pair<std::uint64_t, const char*> steps[]
        = { { 0, "" }, { 1, "Потеряно в системе: 1" }, { 41234, "Потеряно в системе: 41234" } };
    for (const auto& [lost, text] : steps) {
        TLinkSnapshot snapshot { 7705, kTeacher, 10, 0, std::nullopt, false };
        snapshot.Lost = lost;
        status.Update(snapshot, start);
        EXPECT_EQ(status.LossText(), QString::fromUtf8(text)) << lost;
    }
}

// A main window's status bar over a real link whose Host is looked up
// through the test's own resolver.
class LinkStatusBarTest : public ::testing::Test {
protected:
    LinkStatusBarTest()
    {
        // An answer of 0 plays the unknown name. It is atomic so that a test may change it while
        // lookups go on.
        link.SetResolver([this](std::string_view) -> TIPv4 {
            if (!answer.load())
                throw TAppError(QStringLiteral("Socket error #11001\nHost not found."));
            return answer.load();
        });
        settings.Host = "teacher.example";
    }

    // A label counts as visible only when its window is shown too, so a test must show the window
    // first.
    QString Shown(QLabel* label) const { return label->isVisible() ? label->text() : QString(); }

    std::atomic<TIPv4> answer { kTeacher };
    TNetSettings settings;
    TNetLink link { settings };
    QMainWindow window;
    // Built from the window and the link, so it is declared after both and destroyed before them.
    TLinkStatusBar bar { *window.statusBar(), link };
    TLoopbackSocket stranger { "127.0.0.2" };
};

TEST_F(LinkStatusBarTest, ARefusedSenderIsNamedWithTheAddressHostStandsFor)
{
    window.show();
    EXPECT_EQ(bar.Label_service->text(), QStringLiteral("Сервис остановлен"));
    link.RestartService(0);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(stranger.SendTo(link.ServicePort(), "s1"));
    // Datagrams arrive in their own time; a refresh before the third is counted would show a
    // smaller number.
    ASSERT_TRUE(WaitFor([&] { return link.RefusedDatagrams() == 3; }));
    bar.Refresh();
    EXPECT_EQ(bar.Label_service->text(), QStringLiteral("Порт сервиса: %1").arg(link.ServicePort()));
    EXPECT_EQ(bar.Label_peer->text(), QStringLiteral("Host: 198.18.0.1"));
    EXPECT_EQ(Shown(bar.Label_refusal),
        QStringLiteral("Отклонено 3 датаграмм от 127.0.0.2: Host в net.cfg указывает на 198.18.0.1"));
    // Labels of the bar, named for assistive technology like any text.
    EXPECT_EQ(bar.Label_refusal->parentWidget(), window.statusBar());
    EXPECT_EQ(bar.Label_refusal->accessibleName(), bar.Label_refusal->text());
}

TEST_F(LinkStatusBarTest, AHostThatResolvesLateEndsTheRefusalsWithoutASend)
{
    answer.store(0);
    link.RestartService(0);
    window.show();
    ASSERT_TRUE(stranger.SendTo(link.ServicePort(), "s1"));
    ASSERT_TRUE(WaitFor([&] { return link.RefusedDatagrams() == 1; }));
    bar.Refresh();
    EXPECT_EQ(bar.Label_peer->text(), QStringLiteral("Host не найден"));
    EXPECT_EQ(Shown(bar.Label_refusal), QStringLiteral("Отклонено 1 датаграмм от 127.0.0.2: Host не найден"));

    answer.store(kStranger); // the name server now knows the peer
    // Sent again on each poll, since a datagram that comes before the name is looked up anew is
    // refused as well.
    EXPECT_TRUE(WaitFor([&] {
        (void)stranger.SendTo(link.ServicePort(), "s1");
        return link.AcceptedDatagrams() > 0;
    }));
    // The timer brings the bar up to date by itself.
    EXPECT_TRUE(WaitFor([&] { return Shown(bar.Label_refusal).isEmpty(); }));
    EXPECT_EQ(bar.Label_peer->text(), QStringLiteral("Host: 127.0.0.2"));
}

// Datagrams the system had no room for are shown with their count, named
// for assistive technology.
TEST_F(LinkStatusBarTest, DatagramsTheSystemDroppedAreShownAsLost)
{
    link.RestartService(0);
    window.show();
    bar.Refresh();
    EXPECT_TRUE(Shown(bar.Label_loss).isEmpty());
    ASSERT_TRUE(LoseDatagramsInTheSystem(link));
    // The count may still grow while the last of the flood is told.
    EXPECT_TRUE(WaitFor([&] {
        bar.Refresh();
        return Shown(bar.Label_loss) == QStringLiteral("Потеряно в системе: %1").arg(link.LostDatagrams());
    })) << Shown(bar.Label_loss).toStdString();
    EXPECT_EQ(bar.Label_loss->accessibleName(), bar.Label_loss->text());
}

} // namespace
