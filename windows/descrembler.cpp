#include "windows/descrembler.h"

#include "common/error_report.h"
#include "common/text_box.h"
#include "net/netlink.h"
#include "windows/circuit_picture.h"
#include "windows/descrambled_text.h"
#include "windows/form_setup.h"
#include "windows/lamp.h"
#include "windows/logOutputDeScrembler.h"
#include "windows/memo.h"
#include "windows/memo_rows.h"
#include "windows/register_window.h"
#include "windows/screen_frame.h"
#include "windows/start_reg_edit.h"
#include "windows/user_interface_run.h"
#include "windows/workbench.h"

#include <QCloseEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

namespace {

// The box comes to hold text the way the text's rules changed it: the rows
// they dropped go from its front and what came is appended, so assistive
// technology hears the new characters alone. Text that does not continue
// what the box shows (the user edited it) replaces all of it.
void ShowAsEdit(QPlainTextEdit* memo, const QString& text)
{
    QString wanted = TextBox::NormalizeLineBreaks(text);
    wanted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTextDocument* document = memo->document();
    const QString shown = document->toPlainText();
    qsizetype cut = 0;
    while (!QStringView(wanted).startsWith(QStringView(shown).mid(cut)))
        ++cut;
    if (cut == 0 && wanted.size() == shown.size())
        return;
    const TProgramEdit edit(memo);
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    if (cut > 0) {
        cursor.setPosition(static_cast<int>(cut), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(wanted.mid(shown.size() - cut));
    cursor.endEditBlock();
    memo->moveCursor(QTextCursor::End);
    memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
}

} // namespace

TForm_descrembler::TForm_descrembler(TWorkbench& workbench, QWidget* parent)
    : QMdiSubWindow(parent)
    , m_workbench(workbench)
    , m_stepReg(static_cast<std::uint8_t>(workbench.Descrembler.Reg >> 1))
{
    SetUpRegisterWindow(*this, tr("Дескремблер"));
    auto* client = new QWidget;
    setupUi(client);
    SetUpForm(*client);
    setWidget(client);
    JvLED_r = { JvLED_r0, JvLED_r1, JvLED_r2, JvLED_r3, JvLED_r4, JvLED_r5, JvLED_r6, JvLED_r7 };
    Image1 = AddCircuitPicture(*Panel1, QStringLiteral("descrembler"));
    m_quiet = new QTimer(this);
    m_quiet->setSingleShot(true);
    m_quiet->setInterval(kCutByteQuietMs);
    connect(m_quiet, &QTimer::timeout, this, [this] { ShowCutByte(); });
    connect(JvSpinEdit_Start_Reg, &TStartRegEdit::Changed, this,
        [this] { Guarded([this] { JvSpinEdit_Start_RegChange(); }); });
    connect(Button_reset_reg, &QPushButton::clicked, this, [this] { Guarded([this] { ResetRegister(); }); });
    ShowKind();
    m_meter = std::make_unique<TMemoRowMeter>(Memo1);
    m_text = std::make_unique<TDescrambledText>(*m_meter);
    m_textFrame = new TFrameJob(this, [this] { ShowText(); });
    m_lampsFrame = new TFrameJob(this, [this] { ShowStep(); });
    FlushBeforeInput(Memo1, Memo1->viewport(), m_textFrame);
    connect(Memo1->document(), &QTextDocument::contentsChanged, this, [this] { TakeUsersEdit(); });
    FormCreate();
    m_receiving = workbench.Link.Receivers().Add<TBitReceiver>(*this);
}

// The box goes after the text it would report its edits to.
TForm_descrembler::~TForm_descrembler()
{
    disconnect(Memo1->document(), nullptr, this, nullptr);
}

void TForm_descrembler::ReceiveBit(int value)
{
    Label_cut_byte->hide();
    // Starting a running timer restarts it, so ShowCutByte runs only after a full kCutByteQuietMs
    // without a bit.
    m_quiet->start();
    try {
        // The callbacks run inside this call and let the user interface run, so the user can close
        // the window in the middle of a bit. After TWindowClosed no member may be touched.
        DescrambleBit(m_workbench.Kind, m_workbench.Descrembler, value, *this);
    } catch (const TWindowClosed&) {
        // The window went while the bit was shown; the rest of it is dropped.
        return;
    }
    // The lamps follow a stream once per frame; the last bit of a stream
    // (none waits behind it) shows at once.
    if (!m_workbench.Link.DatagramsWaiting())
        m_lampsFrame->Flush();
}

void TForm_descrembler::ShowRegister()
{
    ShowRegisterLamps(JvLED_r, m_workbench.Descrembler.Reg);
}

void TForm_descrembler::ShowStep()
{
    const TDescremblerEngine& engine = m_workbench.Descrembler;
    JvLED_sXOR2_out->SetStatus(engine.FeedbackBit);
    JvLED_sXOR1_In2->SetStatus(engine.FeedbackBit);
    // The received bit is worked back from the output, as XOR undoes itself: output 1 with
    // feedback 1 means that a 0 came in.
    JvLED_sXOR1_In1->SetStatus(engine.OutBit ^ engine.FeedbackBit);
    JvLED_sXOR_out->SetStatus(engine.OutBit);
    // The feedback taps cells 6 and 5; with the register on the left the
    // picture wires cell 5 to the first input, so the wires do not cross.
    JvLED_sXOR2_In1->SetStatus(Bit(m_stepReg, 5));
    JvLED_sXOR2_In2->SetStatus(Bit(m_stepReg, 6));
    ShowRegister();
}

void TForm_descrembler::ShowKind()
{
    Image1->SetKind(m_workbench.Kind);
}

void TForm_descrembler::AppendText(std::uint8_t byte)
{
    // The row and character limits apply here for each byte, while the box is rewritten at most
    // once per frame.
    m_text->Append(byte);
    m_textFrame->Request();
}

bool TForm_descrembler::TextPending() const
{
    return m_textFrame->Pending();
}

void TForm_descrembler::ShowText()
{
    m_showing = true;
    ShowAsEdit(Memo1, m_text->Text());
    m_showing = false;
}

// What the user typed into the box is part of the text the rules work on.
void TForm_descrembler::TakeUsersEdit()
{
    if (!m_showing)
        m_text->SetText(MemoText(Memo1));
}

void TForm_descrembler::FormCreate()
{
    // The engine outlives this window, so bits of an unfinished byte could otherwise run into the
    // first new character.
    m_workbench.Descrembler.ResetAssembly();
}

void TForm_descrembler::JvSpinEdit_Start_RegChange()
{
    // Sets the register alone; bits already collected for the current byte are left to
    // ResetRegister.
    m_workbench.Descrembler.SetStartReg(JvSpinEdit_Start_Reg->Value());
    ShowStep();
}

void TForm_descrembler::ResetRegister()
{
    m_workbench.Descrembler.SetStartReg(JvSpinEdit_Start_Reg->Value());
    m_workbench.Descrembler.ResetAssembly();
    Label_cut_byte->hide();
    ShowStep();
}

void TForm_descrembler::ShowCutByte()
{
    // The count of bits in the unfinished byte. After 19 bits from a fresh start it is 3, and 0
    // means the stream stopped on a byte boundary, or was reset while the timer ran.
    const int bits = m_workbench.Descrembler.BitCount;
    if (bits == 0)
        return;
    Label_cut_byte->setText(tr("Байт оборван: %1 бит из 8").arg(bits));
    Label_cut_byte->setToolTip(tr("Последний байт пришёл не целиком. Нажмите «Сбросить регистр» в обоих "
                                  "окнах, чтобы следующий символ собрался верно."));
    Label_cut_byte->show();
}

void TForm_descrembler::FormClose()
{
    m_closed = true;
    m_receiving.End();
    if (m_workbench.Registry.Form_descrembler == this)
        m_workbench.Registry.Form_descrembler = nullptr;
}

void TForm_descrembler::closeEvent(QCloseEvent* event)
{
    FormClose();
    QMdiSubWindow::closeEvent(event);
}

void TForm_descrembler::StepComputed()
{
    // Kept because the cells shift afterwards, while the XOR2 input lamps must still match the
    // feedback on show.
    m_stepReg = m_workbench.Descrembler.Reg;
    m_lampsFrame->Request();
    // Stays last, as the window may be closed during this call.
    LetUserInterfaceRun(this, m_closed, m_workbench.Link);
}

void TForm_descrembler::RegisterShifted()
{
    // m_stepReg is left alone here: the cells show the shifted register, the gates still the step
    // before it.
    m_lampsFrame->Request();
    LetUserInterfaceRun(this, m_closed, m_workbench.Link);
}

void TForm_descrembler::ByteCompleted(std::uint8_t byte)
{
    try {
        // Looked up for each byte, because the log window can open or close between two of them;
        // null means there is none.
        if (TForm_LogOutPutDeScrembler* log = m_workbench.Registry.Form_LogOutPutDeScrembler)
            log->LogByte(byte);
    } catch (...) {
        // A failing log must not cost the character.
    }
    AppendText(byte);
}
