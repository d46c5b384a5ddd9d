#pragma once

#include "core/scrembler_engine.h"
#include "windows/animation_pause.h"
#include "windows/scramble_queue.h"
#include "ui_scrembler.h"

#include <QMdiSubWindow>
#include <QSize>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <random>

class QTimer;
class TCircuitPicture;
class TFrameJob;
class TLamp;
struct TWorkbench;

// Where a user scrambles characters bit by bit: each step is shown by the
// lamps over the circuit picture and each cipher bit is sent to the peer.
// Requests made while a byte is in progress run after it, in order.
// Closing the window abandons the byte, the line and the queue.
class TForm_scrembler final : public QMdiSubWindow, public Ui::TForm_scrembler, private TScremblerOwner {
    Q_OBJECT

public:
    using TPause = std::function<void(std::chrono::milliseconds)>;
    using TRandomCode = std::function<int()>;

    static constexpr std::chrono::milliseconds kAnimationPause { 800 };
    // The client area, the tallest of the child windows.
    static constexpr QSize kClientSize { 297, 582 };
    // What Memo1 keeps of the text sent, as the descrambler's box keeps of
    // the text received: its latest rows up to these many and up to this
    // many characters; older rows go whole.
    static constexpr int kMaxMemoRows = 100;
    static constexpr int kMaxMemoCharacters = 1000;

    explicit TForm_scrembler(TWorkbench& workbench, QWidget* parent = nullptr);

    // What runs in place of each animation pause (a test's hook; by default
    // the pause lets the user interface run for 800 ms of the animation
    // clock), the clock itself and the random codes 32..254 of random mode,
    // for tests to replace.
    void SetPause(TPause pause) { m_pause = std::move(pause); }
    void SetAnimationClock(std::shared_ptr<TAnimationClock> clock) { m_clock = std::move(clock); }
    void SetRandomCode(TRandomCode randomCode) { m_randomCode = std::move(randomCode); }

    // True while a request runs or waits.
    bool Busy() const { return m_queue.Running(); }

    void ShowRegister();
    void ShowStep();
    // The picture of the kind of scrambler in use.
    void ShowKind();

    // Handlers.
    void FormCreate();
    void Edit1KeyPress(QChar key);
    void Button3Click();
    void CheckBox_randomcharClick();
    void Timer1Timer();
    void JvSpinEdit_Start_RegChange();
    // "Сбросить регистр": the register from the start-value field, whatever
    // the field showed before.
    void ResetRegister();
    void FormClose();

    // The form's lamps by cell: i0 is the input register's cell next out,
    // r0 the register's top cell.
    std::array<TLamp*, 8> JvLED_i {};
    std::array<TLamp*, 8> JvLED_r {};
    TCircuitPicture* Image1 = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ConnectControls();
    void Request(const TScrambleRequest& request);
    // Runs the requests from the event loop; the run waits while a datagram
    // is being dispatched.
    void StartRunSoon();
    void RunRequests();
    // The step's lamps now (animated) or with the next frame.
    void ShowLamps(bool now);
    void AppendToMemo1(std::uint8_t byte);
    void ShowMemo1Text();

    void ByteStarted(std::uint8_t value) override;
    void StepComputed() override;
    void BitReady(std::uint8_t bit) override;
    void RegisterShifted() override;
    void ByteDone(std::uint8_t cipher) override;

    TWorkbench& m_workbench;
    TScrambleQueue m_queue;
    // Characters waiting for the next frame to be appended to Memo1.
    QString m_memoPending;
    TFrameJob* m_memoFrame = nullptr;
    // The lamps and register shown once per frame, unless animated.
    TFrameJob* m_lampsFrame = nullptr;
    // The register the shown feedback was computed from: XOR2's inputs.
    std::uint8_t m_stepReg = 0;
    bool m_closed = false;
    TPause m_pause;
    std::shared_ptr<TAnimationClock> m_clock;
    TAnimationClock::TTime m_pauseEnd {};
    TRandomCode m_randomCode;
    std::mt19937 m_random;
};
