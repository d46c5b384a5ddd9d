// "Класс" says when the teacher's copy refuses datagrams in bulk, and from
// where.
#include "lab/class_window.h"
#include "net/lesson_key.h"
#include "net/netlink.h"
#include "tests/net/loopback_socket.h"
#include "tests/support/wait.h"
#include "tests/support/workbench_host.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

TEST(ClassWindow, AFloodOfRefusedDatagramsIsSaidWithItsSender)
{
    TWorkbenchHost host;
    host.Settings.TrustKey = KeyHex(PublicKeyOf(NewKeySeed()));
    host.Link.RestartService(0);
    auto* roll = new TForm_class(host.Workbench);
    host.Area.addSubWindow(roll);
    roll->show();
    EXPECT_TRUE(roll->Label_refused->isHidden());

    // A few refusals are no flood; thousands are.
    TLoopbackSocket forger;
    for (int i = 0; i < 20; ++i)
        (void)forger.SendTo(host.Link.ServicePort(), "s1");
    ASSERT_TRUE(WaitFor([&] { return host.Link.RefusedDatagrams() >= 20; }));
    ASSERT_TRUE(WaitFor([&] {
        for (int i = 0; i < 500; ++i)
            (void)forger.SendTo(host.Link.ServicePort(), "s1");
        return roll->Label_refused->isVisible();
    }));
    EXPECT_TRUE(roll->Label_refused->text().contains(QStringLiteral("127.0.0.1")))
        << roll->Label_refused->text().toStdString();
    delete roll;
}

} // namespace
