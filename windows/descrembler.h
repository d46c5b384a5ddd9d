#pragma once

#include "core/scrembler_engine.h"
#include "net/datagram_receivers.h"
#include "ui_descrembler.h"

#include <QMdiSubWindow>
#include <array>
#include <memory>

class QTimer;
class TDescrambledText;
class TFrameJob;
class TMemoRowMeter;
class TCircuitPicture;
class TLamp;
struct TWorkbench;

// Descrambles the received bits, shows every step over the circuit picture
// and appends each completed character to its text.
class TForm_descrembler final : public QMdiSubWindow,
                                public Ui::TForm_descrembler,
                                public TBitReceiver,
                                private TDescremblerOwner {
    Q_OBJECT

public:
    // Bits stand half a byte this long without another one coming: the
    // byte was cut short (its scrambler closed mid-character, or a bit lost).
    static constexpr int kCutByteQuietMs = 2000;

    explicit TForm_descrembler(TWorkbench& workbench, QWidget* parent = nullptr);
    ~TForm_descrembler() override;

    void ReceiveBit(int value) override;

    void ShowRegister();
    void ShowStep();
    // The picture of the kind of scrambler in use.
    void ShowKind();
    // Appends the character of byte under the 100-line and 1000-character
    // rules; CR and LF start a new line, 0 adds nothing. The box shows the
    // text at the next screen frame.
    void AppendText(std::uint8_t byte);
    // True while Memo1 does not yet show every byte appended.
    bool TextPending() const;

    // Handlers.
    void FormCreate();
    void JvSpinEdit_Start_RegChange();
    // "Сбросить регистр": the register from the start-value field and a
    // fresh byte, whatever the field showed before.
    void ResetRegister();
    void FormClose();

    // The form's register lamps by cell, r0 on top.
    std::array<TLamp*, 8> JvLED_r {};
    TCircuitPicture* Image1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowText();
    void TakeUsersEdit();
    void ShowCutByte();

    void StepComputed() override;
    void RegisterShifted() override;
    void ByteCompleted(std::uint8_t byte) override;

    TWorkbench& m_workbench;
    // The link's bits come here from the window's start to its close.
    TDatagramReceivers::TRegistration m_receiving;
    // The register the shown feedback was computed from: XOR2's inputs.
    std::uint8_t m_stepReg = 0;
    bool m_closed = false;
    std::unique_ptr<TMemoRowMeter> m_meter;
    std::unique_ptr<TDescrambledText> m_text;
    TFrameJob* m_textFrame = nullptr;
    TFrameJob* m_lampsFrame = nullptr;
    bool m_showing = false;
    QTimer* m_quiet = nullptr;
};
