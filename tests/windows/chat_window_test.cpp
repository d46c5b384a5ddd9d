#include "common/error_report.h"
#include "common/text_box.h"
#include "common/win1251.h"
#include "core/mycrypt_cipher.h"
#include "tests/support/wait.h"
#include "tests/support/key_typing.h"
#include "tests/support/workbench_host.h"
#include "windows/memo.h"

#include <QLabel>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QUdpSocket>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace std::string_literals;

const QString kPrivet = QStringLiteral("Привет");

QStringList Lines(const QPlainTextEdit* memo)
{
    // The text ends with a line break, so the split leaves one empty piece too many: "a\r\n\r\n"
    // gives a and two empty pieces, of which one is a real blank line. An empty text gives no
    // lines.
    QStringList lines = MemoText(memo).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

class ChatWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_chat = m_host.OpenChat();
        m_previousSink = SetErrorSink([this](const QString&, const QString& text) { m_reports << text; });
    }
    void TearDown() override { SetErrorSink(m_previousSink); }

    void Enter(const QString& text)
    {
        m_chat->Edit1->setFocus();
        TypeKeys(m_chat->Edit1, text);
        QTest::keyClick(m_chat->Edit1, Qt::Key_Return);
    }

    // A plain loopback socket standing in for the peer, to see the bytes.
    QByteArray CaptureNextDatagram(QUdpSocket& peer)
    {
        // On a timeout the caller gets a readable text that fails its comparison. Each call takes
        // one datagram off the socket.
        if (!WaitFor([&] { return peer.hasPendingDatagrams(); }))
            return "(nothing arrived)";
        return peer.receiveDatagram().data();
    }

    // The box shows what was received within a screen frame.
    bool Shows(const QString& text)
    {
        return WaitFor([&] { return MemoText(m_chat->Memo1) == text; });
    }

    TWorkbenchHost m_host;
    TForm_chat* m_chat = nullptr;
    QStringList m_reports;
    TErrorSink m_previousSink;
};

// What the user sees: the messages above, the caption and the field beside
// each other below, every text whole; the messages take what the window
// gains, the line keeps its place and size.
TEST_F(ChatWindow, TheMessagesTakeTheRoomAndTheLineStaysBelow)
{
    EXPECT_EQ(m_chat->windowTitle(), QStringLiteral("Гибрид"));
    EXPECT_EQ(m_chat->size(), QSize(368, 379));
    QWidget* client = m_chat->widget();
    const auto inClient = [client](const QWidget* w) {
        return QRect(w->mapTo(client, QPoint()), w->size());
    };
    const QRect memo = inClient(m_chat->Memo1);
    const QRect label = inClient(m_chat->Label1);
    const QRect edit = inClient(m_chat->Edit1);
    EXPECT_EQ(m_chat->Label1->text(), QStringLiteral("Сообщение"));
    const int textWidth = m_chat->Label1->fontMetrics().horizontalAdvance(m_chat->Label1->text());
    EXPECT_GE(label.width(), textWidth);
    EXPECT_LT(label.left(), edit.left());
    EXPECT_TRUE(edit.top() <= label.center().y() && label.center().y() <= edit.bottom());
    EXPECT_LT(memo.bottom(), std::min(label.top(), edit.top()));
    for (const QRect& r : { memo, label, edit })
        EXPECT_TRUE(client->rect().contains(r));

    const int gapBelowTheLine = client->height() - edit.top();
    m_chat->resize(m_chat->width() + 132, m_chat->height() + 71);
    EXPECT_EQ(inClient(m_chat->Memo1).size(), memo.size() + QSize(132, 71));
    EXPECT_EQ(inClient(m_chat->Edit1).size(), edit.size());
    EXPECT_EQ(inClient(m_chat->Edit1).left(), edit.left());
    EXPECT_EQ(client->height() - inClient(m_chat->Edit1).top(), gapBelowTheLine);
}

TEST_F(ChatWindow, SendsALineAsOneChatDatagramAndEmptiesTheField)
{
    QUdpSocket peer;
    // Port 0 lets the system pick a free port, so tests running side by side don't collide.
    ASSERT_TRUE(peer.bind(QHostAddress::LocalHost, 0));
    m_host.Settings.HostPort = peer.localPort();

    // Letters do nothing; Enter sends the line.
    Enter(kPrivet);
    const std::string cipher = TMyCrypt::EncryptText(ToWin1251(kPrivet));
    ASSERT_EQ(cipher.size(), 6u);
    // Six letters make six Windows-1251 bytes, hence the length 06 00. The s suffix keeps the zero
    // byte, at which a plain C string would end.
    EXPECT_EQ(CaptureNextDatagram(peer).toStdString(), "c\x06\x00"s + cipher);
    EXPECT_EQ(static_cast<std::uint8_t>(cipher[0]), TMyCrypt::EncryptByte(0xF2)); // "т", the last letter
    EXPECT_TRUE(m_chat->Edit1->text().isEmpty());
    EXPECT_TRUE(MemoText(m_chat->Memo1).isEmpty()); // the own line is not shown
    EXPECT_TRUE(m_reports.isEmpty());
}

TEST_F(ChatWindow, EmptyLineSendsLengthZeroAndLogsAnEmptyLine)
{
    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress::LocalHost, 0));
    m_host.Settings.HostPort = peer.localPort();
    TForm_log_chat* log = m_host.OpenChatLog();

    Enter(QString());
    EXPECT_EQ(CaptureNextDatagram(peer).toStdString(), "c\x00\x00"s);
    const QStringList lines = Lines(log->Memo1);
    // A heading and the empty cipher text under it; Lines drops just the last break's own empty
    // piece, so the blank line counts.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" Отправленно:")));
    EXPECT_TRUE(lines[1].isEmpty());
}

TEST_F(ChatWindow, CopySendingToItselfGetsItsLineBackAndLogsItTwice)
{
    m_host.Settings.HostPort = m_host.Link.ServicePort();
    TForm_log_chat* log = m_host.OpenChatLog();

    Enter(kPrivet);
    ASSERT_TRUE(WaitFor([&] { return !MemoText(m_chat->Memo1).isEmpty(); }));
    EXPECT_EQ(MemoText(m_chat->Memo1), kPrivet + QStringLiteral("\r\n"));
    const QString shownCipher
        = TextBox::ShowControlCharacters(FromWin1251(TMyCrypt::EncryptText(ToWin1251(kPrivet))));
    const QStringList lines = Lines(log->Memo1);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" Отправленно:")));
    EXPECT_EQ(lines[1], shownCipher);
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(" Поступило:")));
    EXPECT_EQ(lines[3], shownCipher);
}

TEST_F(ChatWindow, ReceivedLinesAccumulateAndCrLfMakesSeveralLines)
{
    // Called directly with cipher text, past the network. Each call adds one break at its end, so
    // the empty message shows as a blank line.
    m_chat->ReceiveChat(TMyCrypt::EncryptText("one\r\ntwo"));
    m_chat->ReceiveChat(TMyCrypt::EncryptText(ToWin1251(kPrivet)));
    m_chat->ReceiveChat(TMyCrypt::EncryptText(""));
    EXPECT_TRUE(Shows(QStringLiteral("one\r\ntwo\r\nПривет\r\n\r\n")))
        << MemoText(m_chat->Memo1).toStdString();
}

TEST_F(ChatWindow, ReceivingWithoutALogOpenStillShowsTheLine)
{
    TForm_log_chat* log = m_host.OpenChatLog();
    log->close();
    // The line must come in after the registry's pointer is null, or a log would still be there.
    ASSERT_TRUE(WaitFor([&] { return m_host.Registry.Form_log_chat.isNull(); }));
    m_chat->ReceiveChat(TMyCrypt::EncryptText("x"));
    EXPECT_TRUE(Shows(QStringLiteral("x\r\n"))) << MemoText(m_chat->Memo1).toStdString();
}

TEST_F(ChatWindow, FailedSendIsReportedAndKeepsTheLine)
{
    // An empty host is found nowhere, without asking a name server (the
    // test must neither leave the machine nor depend on a resolver).
    m_host.Settings.Host.clear();
    m_host.Settings.HostPort = 7;
    TForm_log_chat* log = m_host.OpenChatLog();

    Enter(kPrivet);
    ASSERT_EQ(m_reports.size(), 1);
    EXPECT_TRUE(m_reports[0].contains(QStringLiteral("Host not found"))) << m_reports[0].toStdString();
    // A failed send leaves the field and the log as they were, unlike a sent line, which empties
    // the field.
    EXPECT_EQ(m_chat->Edit1->text(), kPrivet);
    EXPECT_TRUE(MemoText(log->Memo1).isEmpty());
}

// The other copy of the program, in a process of its own (chat_peer.cpp).
class ChatPeer {
public:
    ChatPeer()
    {
        m_process.setProgram(QStringLiteral(CHAT_PEER_PATH));
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        // The first line tells the peer's port; if it does not come, m_port stays 0, which tests
        // check before going on.
        const QByteArray hello = ReadLine();
        if (hello.startsWith("port "))
            m_port = hello.mid(5).toInt();
    }
    ~ChatPeer()
    {
        // End of input makes the peer quit by itself; it is killed only after ten seconds.
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }

    int Port() const { return m_port; }

    // Replies carry no number and match by order, so each command must have its answer read before
    // the next is written.
    QByteArray Ask(const QByteArray& command)
    {
        m_process.write(command + '\n');
        return ReadLine();
    }
    QString Memo()
    {
        const QByteArray reply = Ask("memo");
        return reply.startsWith("memo ") ? QString::fromUtf8(QByteArray::fromPercentEncoding(reply.mid(5)))
                                         : QString::fromUtf8(reply);
    }
    // Percent-encoding turns blanks and line breaks into codes, so a text cannot break the
    // one-line protocol.
    QByteArray Send(const QString& text) { return Ask("send " + text.toUtf8().toPercentEncoding()); }
    // Cuts off "dispatched ", 11 characters; an answer without a number counts as 0.
    int Dispatched() { return Ask("dispatched").mid(11).toInt(); }

private:
    // Our own link keeps dispatching while we wait for the peer.
    QByteArray ReadLine()
    {
        // A peer that has died ends the wait early instead of running into the timeout.
        if (!WaitFor([this] { return m_process.canReadLine() || m_process.state() == QProcess::NotRunning; }))
            return "(no answer)";
        return m_process.readLine().trimmed();
    }

    QProcess m_process;
    int m_port = 0;
};

TEST_F(ChatWindow, TwoCopiesExchangeLinesBothWays)
{
    ChatPeer peer;
    ASSERT_NE(peer.Port(), 0);
    m_host.Settings.HostPort = peer.Port();
    ASSERT_EQ(peer.Ask("host-port " + QByteArray::number(m_host.Link.ServicePort())), "ok");

    Enter(kPrivet);
    ASSERT_EQ(peer.Send(QStringLiteral("Здравствуй, мир")), "ok");
    Enter(QStringLiteral("Как дела?"));

    EXPECT_TRUE(WaitFor([&] { return peer.Memo() == QStringLiteral("Привет\r\nКак дела?\r\n"); }))
        << peer.Memo().toStdString();
    EXPECT_TRUE(WaitFor([&] { return !MemoText(m_chat->Memo1).isEmpty(); }));
    EXPECT_EQ(MemoText(m_chat->Memo1), QStringLiteral("Здравствуй, мир\r\n"));
}

TEST_F(ChatWindow, LineSentWhileThePeerHasNoChatWindowIsLost)
{
    ChatPeer peer;
    ASSERT_NE(peer.Port(), 0);
    m_host.Settings.HostPort = peer.Port();
    ASSERT_EQ(peer.Ask("close"), "ok");

    Enter(QStringLiteral("lost"));
    // Waits until the peer has handled the datagram without a window; opened sooner, the new
    // window could still show it.
    ASSERT_TRUE(WaitFor([&] { return peer.Dispatched() == 1; }));
    ASSERT_EQ(peer.Ask("open"), "ok");
    Enter(QStringLiteral("after"));
    EXPECT_TRUE(WaitFor([&] { return peer.Memo() == QStringLiteral("after\r\n"); }))
        << peer.Memo().toStdString();
}

} // namespace

namespace {

TEST_F(ChatWindow, KeepsTheLast5000Lines)
{
    // With 5000 lines kept, 5020 go in, numbered from 0 to 5019; the first 20 fall out and 20
    // becomes the first line.
    for (int i = 0; i < TForm_chat::kMaxLines + 20; ++i)
        m_chat->ReceiveChat(TMyCrypt::EncryptText(std::to_string(i)));
    ASSERT_TRUE(WaitFor([&] {
        return Lines(m_chat->Memo1).value(TForm_chat::kMaxLines - 1)
            == QString::number(TForm_chat::kMaxLines + 19);
    }));
    const QStringList lines = Lines(m_chat->Memo1);
    ASSERT_EQ(lines.size(), TForm_chat::kMaxLines);
    EXPECT_EQ(lines.front(), QStringLiteral("20"));
    EXPECT_EQ(lines.back(), QString::number(TForm_chat::kMaxLines + 19));
}

// A flood of long chat lines from loopback at a copy with its chat and
// descrambler open: the user interface keeps answering, the box keeps its
// last lines, and a line sent after the flood shows.
TEST_F(ChatWindow, ALineAfterAFloodOf20000ChatDatagramsShows)
{
    m_host.OpenDescrembler();
    QUdpSocket flood;
    const std::string line(1000 - 3, 'f');
    // 997 letters are 0x03E5, sent as E5 03; with the three leading bytes that makes 1000.
    const QByteArray datagram = QByteArray::fromStdString("c\xE5\x03"s + TMyCrypt::EncryptText(line));
    ASSERT_EQ(datagram.size(), 1000);
    for (int i = 0; i < 20000; ++i)
        flood.writeDatagram(
            datagram, QHostAddress::LocalHost, static_cast<quint16>(m_host.Link.ServicePort()));

    bool answered = false;
    // Fires only when the event loop gets round to it, which shows that the flood does not hold
    // the loop up.
    QTimer::singleShot(0, m_chat, [&] { answered = true; });
    EXPECT_TRUE(WaitFor([&] { return answered; }, 10000));

    // The kernel may drop datagrams of a flood, the last line too; it is
    // sent again until it shows.
    const std::string last = TMyCrypt::EncryptText(ToWin1251(QStringLiteral("после потока")));
    const QByteArray marker = QByteArray::fromStdString("c"s + char(last.size()) + '\0' + last);
    bool shown = false;
    for (int attempt = 0; attempt < 60 && !shown; ++attempt) {
        flood.writeDatagram(marker, QHostAddress::LocalHost, static_cast<quint16>(m_host.Link.ServicePort()));
        shown = WaitFor(
            [&] {
                // The box ends with a break, so its last block is empty and the newest line is the
                // one before it.
                const QTextBlock end = m_chat->Memo1->document()->lastBlock();
                return end.text().isEmpty() && end.previous().text() == QStringLiteral("после потока");
            },
            2000);
    }
    EXPECT_TRUE(shown);
    EXPECT_LE(Lines(m_chat->Memo1).size(), TForm_chat::kMaxLines);
}

} // namespace

namespace {

// A flood of the longest chat lines there are: the box keeps the latest
// whole lines within its bound of text, fewer than its 5000 lines.
TEST_F(ChatWindow, KeepsItsLatestLinesWithin4MegabytesOfText)
{
    constexpr int kLength = 65507 - 3;
    constexpr int kCount = 100; // 6.5 MB in all
    for (int i = 0; i < kCount; ++i) {
        std::string line = std::to_string(i) + ' ';
        line.resize(kLength, static_cast<char>('a' + i % 26));
        m_chat->ReceiveChat(TMyCrypt::EncryptText(line));
    }
    ASSERT_TRUE(WaitFor([&] { return !m_chat->ReceivedPending(); }));
    const QStringList lines = Lines(m_chat->Memo1);
    const int kept = static_cast<int>(TForm_chat::kMaxCharacters / (kLength + 1));
    ASSERT_EQ(lines.size(), kept);
    for (int k = 0; k < kept; ++k) {
        const int i = kCount - kept + k;
        ASSERT_TRUE(lines[k].startsWith(QString::number(i) + QLatin1Char(' '))) << k;
        ASSERT_EQ(lines[k].size(), kLength) << k;
    }
    // Its text, each line break one character.
    EXPECT_LE(MemoText(m_chat->Memo1).remove(QLatin1Char('\r')).size(), TForm_chat::kMaxCharacters);
}

} // namespace
