#pragma once

#include "net/datagram_receivers.h"
#include "ui_chat.h"

#include <QMdiSubWindow>
#include <QStringList>

class TFrameJob;
struct TWorkbench;

// Sends each line entered in Edit1 encrypted with the substitution cipher
// as one chat datagram; shows the decrypted lines received in Memo1.
class TForm_chat final : public QMdiSubWindow, public Ui::TForm_chat, public TChatReceiver {
    Q_OBJECT

public:
    // A chat is a conversation, not an archive: the box keeps its latest
    // lines, no more than these many and no more than this much text
    // (characters, a line break counted as one), whichever comes first.
    static constexpr int kMaxLines = 5000;
    static constexpr qsizetype kMaxCharacters = 4 * 1024 * 1024;

    explicit TForm_chat(TWorkbench& workbench, QWidget* parent = nullptr);

    // Only Enter (13) acts: encrypts and sends Edit1's text, empties Edit1
    // and logs the cipher text. A failed send throws and leaves Edit1 and
    // the log as they were.
    void Edit1KeyPress(char key);

    // Logs the message as it travelled, then shows its decryption: the
    // lines received within a screen frame go into Memo1 together, up to
    // a quarter of a million characters a frame (the rest in the next).
    void ReceiveChat(std::string_view message) override;
    // True while received lines wait for Memo1.
    bool ReceivedPending() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowReceived();

    TWorkbench& m_workbench;
    // The link's chat lines come here while the window lives.
    TDatagramReceivers::TRegistration m_receiving;
    // Received lines waiting for the next frame.
    QStringList m_received;
    qsizetype m_receivedCharacters = 0; // with a line break after each
    TFrameJob* m_receivedFrame = nullptr;
};
