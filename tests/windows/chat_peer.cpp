// The other copy for the chat tests: a chat window with a real link in a
// process of its own, driven line by line over stdin. It prints
// "port <n>" once its service listens, then answers every command with
// one line:
//   host-port <n>  sends to localhost:<n> from now on      -> ok
//   send <text>    types text into Edit1 and presses Enter  -> ok
//   memo           Memo1's text                             -> memo <text>
//   dispatched     chat datagrams dispatched so far         -> dispatched <n>
//   close / open   closes the chat window / opens a new one -> ok
// Texts travel percent-encoded UTF-8; stdin closing ends the program.
#include "common/error_report.h"
#include "tests/support/stdin_commands.h"
#include "tests/support/workbench_host.h"
#include "windows/memo.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

QString Decoded(const QByteArray& text)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
}

QByteArray Encoded(const QString& text)
{
    return text.toUtf8().toPercentEncoding();
}

void Reply(const QByteArray& line)
{
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

class TPeer final {
public:
    TPeer() { m_host.OpenChat(); }

    int Port() const { return m_host.Link.ServicePort(); }

    QByteArray Run(const QByteArray& line)
    {
        const qsizetype blank = line.indexOf(' ');
        const QByteArray command = blank < 0 ? line : line.left(blank);
        const QByteArray argument = blank < 0 ? QByteArray() : line.mid(blank + 1);
        if (command == "host-port") {
            m_host.Settings.HostPort = argument.toInt();
        } else if (command == "send") {
            TForm_chat* chat = m_host.Registry.Form_chat;
            chat->Edit1->setText(Decoded(argument));
            QTest::keyClick(chat->Edit1, Qt::Key_Return);
        } else if (command == "memo") {
            return "memo " + Encoded(MemoText(m_host.Registry.Form_chat->Memo1));
        } else if (command == "dispatched") {
            return "dispatched " + QByteArray::number(m_host.ChatsDispatched);
        } else if (command == "close") {
            m_host.Registry.Form_chat->close();
            // The window goes as it would once the main loop runs again.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (!m_host.Registry.Form_chat.isNull())
                return "still open";
        } else if (command == "open") {
            m_host.OpenChat();
        } else {
            return "unknown " + command;
        }
        return "ok";
    }

private:
    TWorkbenchHost m_host;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetErrorSink([](const QString&, const QString& text) { Reply("error " + Encoded(text)); });

    TPeer peer;
    Reply("port " + QByteArray::number(peer.Port()));

    const TStdinCommands commands([&](const QByteArray& line) { Reply(peer.Run(line)); });
    return QApplication::exec();
}
