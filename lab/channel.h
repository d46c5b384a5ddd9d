#pragma once

#include "lab/bit_tape.h"
#include "net/bit_send_stage.h"
#include "ui_channel.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <cstdint>
#include <deque>

class QTimer;
struct TWorkbench;

// The channel lab: faults put on this copy's outgoing bit datagrams (the
// next bit lost, inverted or repeated, and random loss and inversion from
// a seed), a tape of the bits sent and received, counters, and the byte
// realignment of the descrambler, and the kind of scrambler this copy
// runs. Closing the window ends every fault and brings back the additive
// kind.
class TForm_channel final : public QMdiSubWindow, public Ui::TForm_channel, private TBitWatcher {
    Q_OBJECT

public:
    explicit TForm_channel(TWorkbench& workbench, QWidget* parent = nullptr);
    ~TForm_channel() override;

    const TBitTape& SentTape() const { return m_sent; }
    const TBitTape& ReceivedTape() const { return m_received; }

    // Handlers.
    void Arm(TChannelFault fault);
    void SpinEdit_lossChange();
    void SpinEdit_inversionChange();
    void SpinEdit_seedChange();
    void Button_reset_countersClick();
    void Button_reassemblyClick();
    void ComboBox_kindChange();
    void FormClose();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetUpControls();
    // How many of the last bytes the tape shows whole at the window's
    // opening width, whatever the language makes of the captions around it.
    static constexpr int kBytesInView = 4;
    // The content's width that gives the tape that room.
    int TapeInViewWidth() const;
    // Ends the faults and stops watching; the stage is left as it would be
    // without the lab.
    void Detach();

    void BitSent(const TChannelBit& bit) override;
    void BitReceived(int value) override;
    // Puts each lost bit's empty cell into the received row once the bits
    // sent before it have arrived.
    void PlaceGaps();

    // What a viewer sees is drawn at most once per frame.
    void ScheduleFrame();
    void ShowFrame();
    void ShowCounters();
    void ShowArmed();
    void ShowReassemblyEnabled();
    void ShowKindLesson();

    TWorkbench& m_workbench;
    TChannelFaults& m_faults;
    TBitTape m_sent;
    TBitTape m_received;
    QTimer* m_frame = nullptr;
    std::uint64_t m_datagramsSent = 0;
    std::uint64_t m_bitsReceived = 0;
    std::uint64_t m_lostBefore = 0; // the link's lost datagrams at the counters' reset
    // For each lost bit, how many datagrams had left before it.
    std::deque<std::uint64_t> m_gapsDue;
    // The client area whose windows come and go: the descrambler among them.
    QPointer<QWidget> m_watchedArea;
    bool m_followTape = true;
    bool m_closed = false;
    bool m_opened = false;
};
