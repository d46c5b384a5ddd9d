#include "windows/scrembler.h"

#include "common/error_report.h"
#include "common/win1251.h"
#include "net/netlink.h"
#include "windows/char_mask_edit.h"
#include "windows/circuit_picture.h"
#include "windows/form_setup.h"
#include "windows/lamp.h"
#include "windows/logOutputScrembler.h"
#include "windows/loginputScrembler.h"
#include "windows/memo.h"
#include "windows/register_window.h"
#include "windows/screen_frame.h"
#include "windows/start_reg_edit.h"
#include "windows/user_interface_run.h"
#include "windows/workbench.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace {

// Its destructor runs on a plain return, a break or an exception alike. It refers to the link and
// not to the window, so it still works when the window was destroyed during the run, and since
// FlushFrameBits is noexcept it can run while an exception unwinds.
struct TFlushBitsAtEnd {
    TNetLink& Link;
    ~TFlushBitsAtEnd() { FlushFrameBits(Link); }
};

} // namespace

TForm_scrembler::TForm_scrembler(TWorkbench& workbench, QWidget* parent)
    : QMdiSubWindow(parent)
    , m_workbench(workbench)
    , m_stepReg(static_cast<std::uint8_t>(workbench.Scrembler.Reg >> 1))
    , m_clock(SteadyAnimationClock())
    , m_randomCode([this] { return std::uniform_int_distribution<int>(32, 254)(m_random); })
{
    SetUpRegisterWindow(*this, tr("Скремблер"));
    m_memoFrame = new TFrameJob(this, [this] { ShowMemo1Text(); });
    m_lampsFrame = new TFrameJob(this, [this] { ShowStep(); });
    auto* client = new QWidget;
    setupUi(client);
    SetUpForm(*client);
    setWidget(client);
    JvLED_i = { JvLED_i0, JvLED_i1, JvLED_i2, JvLED_i3, JvLED_i4, JvLED_i5, JvLED_i6, JvLED_i7 };
    JvLED_r = { JvLED_r0, JvLED_r1, JvLED_r2, JvLED_r3, JvLED_r4, JvLED_r5, JvLED_r6, JvLED_r7 };
    Image1 = AddCircuitPicture(*Panel1, QStringLiteral("scrembler"));
    ConnectControls();
    ShowKind();
    FlushBeforeInput(Memo1, Memo1->viewport(), m_memoFrame);
    FormCreate();
}

void TForm_scrembler::ConnectControls()
{
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    Edit1->installEventFilter(this);
    connect(Button3, &QPushButton::clicked, this, [this] { Guarded([this] { Button3Click(); }); });
    connect(CheckBox_randomchar, &QCheckBox::toggled, this,
        [this] { Guarded([this] { CheckBox_randomcharClick(); }); });
    connect(Timer1, &QTimer::timeout, this, [this] { Guarded([this] { Timer1Timer(); }); });
    connect(JvSpinEdit_Start_Reg, &TStartRegEdit::Changed, this,
        [this] { Guarded([this] { JvSpinEdit_Start_RegChange(); }); });
    connect(Button_reset_reg, &QPushButton::clicked, this, [this] { Guarded([this] { ResetRegister(); }); });
}

void TForm_scrembler::ShowRegister()
{
    ShowRegisterLamps(JvLED_r, m_workbench.Scrembler.Reg);
}

void TForm_scrembler::ShowStep()
{
    const TScremblerEngine& engine = m_workbench.Scrembler;
    // Cell k shows bit k of Data, so 65 lights cells 0 and 6. This loop must come before the XOR1
    // lamps, because the first of them copies the status of cell 0.
    for (int k = 0; k < 8; ++k)
        JvLED_i[k]->SetStatus(Bit(engine.Data, k));
    JvLED_sXOR2_out->SetStatus(engine.FeedbackBit);
    JvLED_sXOR1_In1->SetStatus(JvLED_i[0]->Status());
    JvLED_sXOR1_In2->SetStatus(engine.FeedbackBit);
    JvLED_sXOR_out->SetStatus(engine.OutBit);
    // The feedback taps cells 6 and 5; the picture wires cell 6 to the
    // first input.
    JvLED_sXOR2_In1->SetStatus(Bit(m_stepReg, 6));
    JvLED_sXOR2_In2->SetStatus(Bit(m_stepReg, 5));
    ShowRegister();
}

void TForm_scrembler::ShowLamps(bool now)
{
    if (now)
        ShowStep();
    else
        m_lampsFrame->Request();
}

void TForm_scrembler::ShowKind()
{
    Image1->SetKind(m_workbench.Kind);
}

void TForm_scrembler::FormCreate()
{
    // The wall clock as seed makes the random codes differ from run to run. A generator given to
    // SetRandomCode replaces the one that draws from m_random.
    m_random.seed(
        static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
}

void TForm_scrembler::Edit1KeyPress(QChar key)
{
    // Other keys merely edit the line. Enter queues the whole text, and as nothing here clears
    // Edit1, a second Enter queues the same line again.
    if (key != QChar(13))
        return;
    Request(LineRequest(ToWin1251(Edit1->text())));
}

void TForm_scrembler::Button3Click()
{
    // The check comes before the read, so if it throws, no request is made.
    MaskEdit1->ValidateEdit();
    Request(CharRequest(MaskEdit1->ReadByte()));
}

void TForm_scrembler::CheckBox_randomcharClick()
{
    // Unticking the box cancels a pending random code but not a byte already queued or running.
    // The timer is left alone if it is active, so its current second is not started afresh.
    const bool random = CheckBox_randomchar->isChecked();
    if (!random)
        Timer1->stop();
    else if (!Timer1->isActive())
        Timer1->start();
    Memo1->setEnabled(!random);
}

void TForm_scrembler::Timer1Timer()
{
    // QTimer repeats by default, so it is stopped here, and ByteDone starts it again. The next
    // random code thus comes a second after a byte is finished, however long its animation took,
    // and requests do not pile up behind a slow byte.
    Timer1->stop();
    MaskEdit1->WriteByte(static_cast<std::uint8_t>(m_randomCode()));
    Button3Click();
}

void TForm_scrembler::JvSpinEdit_Start_RegChange()
{
    // The field has stored its new value before it emits Changed, so Value() is already the new
    // one here.
    m_workbench.Scrembler.SetStartReg(JvSpinEdit_Start_Reg->Value());
    ShowStep();
}

void TForm_scrembler::ResetRegister()
{
    // The field emits Changed only for a different value, so it cannot bring the register back by
    // itself. With 5 in the field and the register moved on by a run, entering 5 again does
    // nothing, while this loads 5.
    m_workbench.Scrembler.SetStartReg(JvSpinEdit_Start_Reg->Value());
    ShowStep();
}

void TForm_scrembler::FormClose()
{
    // The flag is set first and is not cleared again: Request then drops new input, and a run in
    // progress stops at its next check.
    m_closed = true;
    m_queue.Clear();
    Timer1->stop();
    // The slot is emptied at closing, which may come before destruction, and only if it still
    // holds this window, so that another window registered there keeps its place.
    if (m_workbench.Registry.Form_scrembler == this)
        m_workbench.Registry.Form_scrembler = nullptr;
}

bool TForm_scrembler::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Keys such as Shift carry no text, and at(0) on an empty string would be out of range.
        // The event goes on to the base class afterwards, so Edit1 still receives the key.
        if (!text.isEmpty())
            Guarded([&] { Edit1KeyPress(text.at(0)); });
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

void TForm_scrembler::closeEvent(QCloseEvent* event)
{
    FormClose();
    QMdiSubWindow::closeEvent(event);
}

void TForm_scrembler::Request(const TScrambleRequest& request)
{
    if (m_closed)
        return;
    // The run starts from the event loop, not from inside the key press or
    // click that asked for it, so no widget event is left half delivered
    // when the window goes in the middle.
    if (m_queue.Add(request))
        StartRunSoon();
}

void TForm_scrembler::StartRunSoon()
{
    // With this window as the context object, the call is dropped if the window is destroyed
    // first.
    QTimer::singleShot(0, this, [this] { Guarded([this] { RunRequests(); }); });
}

void TForm_scrembler::RunRequests()
{
    // Started inside a datagram's dispatch (the descrambler lets the user
    // interface run there), the whole run would nest in it and hold back
    // every further datagram, the bits of this run too, until it ends.
    if (m_workbench.Link.Dispatching()) {
        // Nothing has been taken from the queue yet, so trying again later loses no request.
        StartRunSoon();
        return;
    }
    const QPointer<TForm_scrembler> alive(this);
    // However the run ends, the bits it held for the frame leave.
    const TFlushBitsAtEnd flushBits { m_workbench.Link };
    while (!m_closed) {
        const std::optional<TScrambleItem> item = m_queue.Next();
        if (!item)
            break;
        if (item->Shown)
            AppendToMemo1(item->Byte);
        ScrambleByte(m_workbench.Kind, m_workbench.Scrembler, item->Byte, *this);
        // This must come before the loop condition, which reads m_closed: after the window's
        // destruction that member no longer exists.
        if (!alive)
            return;
    }
    // The end of a line is shown at once.
    m_memoFrame->Flush();
    m_lampsFrame->Flush();
}

void TForm_scrembler::AppendToMemo1(std::uint8_t byte)
{
    // Windows-1251 uses one byte per character, so a byte can be decoded by itself. Characters
    // gather here until the frame job appends them together.
    m_memoPending += FromWin1251(std::string(1, static_cast<char>(byte)));
    m_memoFrame->Request();
    // Animated, every character is seen for its whole byte.
    if (CheckBox_animation->isChecked())
        m_memoFrame->Flush();
}

void TForm_scrembler::ShowMemo1Text()
{
    // The limits are applied after the append, rows first and then characters, so they hold for
    // the new text as well.
    MemoAppend(Memo1, m_memoPending);
    m_memoPending.clear();
    MemoKeepLastLines(Memo1, kMaxMemoRows);
    MemoKeepLastCharacters(Memo1, kMaxMemoCharacters);
}

void TForm_scrembler::ByteStarted(std::uint8_t value)
{
    // The slot is looked up for each byte, because the log may have been opened or closed while
    // the event loop ran.
    if (TForm_LogimputScrembler* log = m_workbench.Registry.Form_LogimputScrembler)
        log->LogByte(value);
}

void TForm_scrembler::StepComputed()
{
    // The register is saved before it shifts. Without animation the lamps may be drawn after the
    // shift, and the saved copy keeps XOR2's inputs matched to the feedback bit shown with them.
    m_stepReg = m_workbench.Scrembler.Reg;
    const bool animated = CheckBox_animation->isChecked();
    ShowLamps(animated);
    LetUserInterfaceRun(this, m_closed, m_workbench.Link, animated);
    if (!animated)
        return;
    if (m_pause) {
        // A hook may run the event loop as the real pause does.
        const QPointer<QWidget> alive(this);
        m_pause(kAnimationPause);
        // The hook may have destroyed the window, so alive is tested before the member m_closed.
        if (!alive || m_closed)
            throw TWindowClosed {};
    } else {
        m_pauseEnd = NextPauseEnd(m_clock->Now(), m_pauseEnd, kAnimationPause);
        PauseLettingUserInterfaceRun(this, m_closed, m_clock, m_pauseEnd);
    }
}

void TForm_scrembler::BitReady(std::uint8_t bit)
{
    try {
        // Animated, each bit leaves at its step; else with its frame's.
        if (CheckBox_animation->isChecked())
            m_workbench.Link.SendBit(bit);
        else
            m_workbench.Link.SendBitInFrame(bit);
    } catch (...) {
        // Without a peer the demonstration still runs; the bit is lost.
    }
}

void TForm_scrembler::RegisterShifted()
{
    const bool animated = CheckBox_animation->isChecked();
    // Animated, only the register cells move on here; the XOR lamps keep the values of the step
    // until the next one is computed.
    if (animated)
        ShowRegister();
    else
        m_lampsFrame->Request();
    LetUserInterfaceRun(this, m_closed, m_workbench.Link, animated);
}

void TForm_scrembler::ByteDone(std::uint8_t cipher)
{
    if (TForm_LogOutPutScrembler* log = m_workbench.Registry.Form_LogOutPutScrembler)
        log->LogByte(cipher);
    const bool animated = CheckBox_animation->isChecked();
    ShowLamps(animated);
    // This throws once the window is closed, so the lines below cannot restart the timer that
    // FormClose stopped.
    LetUserInterfaceRun(this, m_closed, m_workbench.Link, animated);
    if (CheckBox_randomchar->isChecked() && !Timer1->isActive())
        Timer1->start();
}
