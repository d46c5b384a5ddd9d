#include "windows/chat.h"

#include "common/error_report.h"
#include "common/win1251.h"
#include "core/mycrypt_cipher.h"
#include "net/netlink.h"
#include "windows/form_setup.h"
#include "windows/logchat.h"
#include "windows/memo.h"
#include "windows/screen_frame.h"
#include "windows/workbench.h"

#include <QKeyEvent>
#include <string>

namespace {

constexpr QSize kOuterSize(368, 379);
constexpr char kEnter = 13;
// Characters of received lines a frame adds to the box.
constexpr qsizetype kShownPerFrame = 256 * 1024;

} // namespace

TForm_chat::TForm_chat(TWorkbench& workbench, QWidget* parent)
    : QMdiSubWindow(parent)
    , m_workbench(workbench)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_chat"));
    setWindowTitle(tr("Гибрид"));
    m_receivedFrame = new TFrameJob(this, [this] { ShowReceived(); });
    auto* client = new QWidget;
    setupUi(client);
    SetUpForm(*client);
    setWidget(client);
    Edit1->installEventFilter(this);
    Edit1->setFocus();
    FlushBeforeInput(Memo1, Memo1->viewport(), m_receivedFrame);
    resize(kOuterSize);
    m_receiving = workbench.Link.Receivers().Add<TChatReceiver>(*this);
}

void TForm_chat::Edit1KeyPress(char key)
{
    if (key != kEnter)
        return;
    const std::string cipher = TMyCrypt::EncryptText(ToWin1251(Edit1->text()));
    // Throws when sending fails, so it stands before the clearing and logging, which are meant
    // only for a line that was sent.
    m_workbench.Link.SendChat(cipher);
    Edit1->clear();
    if (TForm_log_chat* log = m_workbench.Registry.Form_log_chat)
        log->LogSent(cipher);
}

void TForm_chat::ReceiveChat(std::string_view message)
{
    if (TForm_log_chat* log = m_workbench.Registry.Form_log_chat)
        log->LogReceived(message);
    m_received.append(FromWin1251(TMyCrypt::DecryptText(message)));
    // The line break counts too, so "abc" adds 4. The removal below must subtract by the same
    // formula, or the count drifts away from the list.
    m_receivedCharacters += m_received.last().size() + 1;
    // Each adds a line at least, so older ones would go again at once.
    while (m_received.size() > kMaxLines || m_receivedCharacters > kMaxCharacters) {
        m_receivedCharacters -= m_received.first().size() + 1;
        m_received.removeFirst();
    }
    m_receivedFrame->Request();
}

bool TForm_chat::ReceivedPending() const
{
    return m_receivedFrame->Pending();
}

void TForm_chat::ShowReceived()
{
    // A frame takes lines up to a bound, at least one; the rest wait for
    // the next, so that a burst of the longest lines never stalls one.
    qsizetype lines = 0;
    qsizetype characters = 0;
    while (lines < m_received.size() && (lines == 0 || characters + m_received[lines].size() <= kShownPerFrame))
        characters += m_received[lines++].size() + 1;
    if (lines == m_received.size()) {
        MemoAddLines(Memo1, m_received);
        m_received.clear();
    } else {
        MemoAddLines(Memo1, m_received.first(lines));
        m_received.remove(0, lines);
        m_receivedFrame->Request();
    }
    m_receivedCharacters -= characters;
    MemoKeepLastLines(Memo1, kMaxLines);
    MemoKeepLastCharacters(Memo1, kMaxCharacters);
}

bool TForm_chat::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != Edit1 || event->type() != QEvent::KeyPress)
        return QMdiSubWindow::eventFilter(watched, event);
    const QString text = static_cast<QKeyEvent*>(event)->text();
    // Compares the character, not the key code, so Return and the keypad's Enter both count. False
    // passes other keys on to Edit1.
    if (text != QLatin1Char(kEnter))
        return false;
    // The error report may run a nested event loop in which this window
    // closes, so the key is consumed and nothing of the window is touched
    // afterwards.
    Guarded([this] { Edit1KeyPress(kEnter); });
    return true;
}
