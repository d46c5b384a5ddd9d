#include "lab/channel.h"

#include "common/error_report.h"
#include "core/scrembler_engine.h"
#include "lab/bit_tape_view.h"
#include "lab/shrinking_content.h"
#include "net/netlink.h"
#include "windows/descrembler.h"
#include "windows/workbench.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace {

// The screen's refresh: the tape and counters are drawn no more often.
constexpr int kFrameMs = 16;

// The lab's side of each fault but None: the button that arms it for the
// next bit and the counter of the bits it took.
struct TFaultControls {
    TChannelFault Fault;
    QPushButton* TForm_channel::*Button;
    QLabel* TForm_channel::*Counter;
    const char* Counted; // %1: how many
};

const TFaultControls kFaultControls[] = {
    { TChannelFault::Lost, &TForm_channel::Button_lose, &TForm_channel::Label_lost,
        QT_TRANSLATE_NOOP("TForm_channel", "Потеряно: %1") },
    { TChannelFault::Inverted, &TForm_channel::Button_invert, &TForm_channel::Label_inverted,
        QT_TRANSLATE_NOOP("TForm_channel", "Инвертировано: %1") },
    { TChannelFault::Repeated, &TForm_channel::Button_repeat, &TForm_channel::Label_repeated,
        QT_TRANSLATE_NOOP("TForm_channel", "Повторено: %1") },
};
static_assert(std::size(kFaultControls) == kChannelFaultKinds - 1, "a row for every fault but None");

// The kinds in the order of the form's list.
constexpr TScremblerKind kKinds[] = { TScremblerKind::Additive, TScremblerKind::SelfSynchronising };

} // namespace

TForm_channel::TForm_channel(TWorkbench& workbench, QWidget* parent)
    : QMdiSubWindow(parent)
    , m_workbench(workbench)
    , m_faults(workbench.Link.BitStage().Faults())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_channel"));
    setWindowTitle(tr("Канал"));
    SetUpControls();

    m_faults.End();
    m_faults.ResetCounters();
    m_faults.SetSeed(static_cast<std::uint32_t>(SpinEdit_seed->value()));
    m_lostBefore = workbench.Link.LostDatagrams();
    m_workbench.Link.BitStage().SetWatcher(this);
    ShowCounters();
    ShowArmed();
    ShowReassemblyEnabled();
    ShowKindLesson();
}

// A closed window let go of the link when it closed; it may be deleted
// after the link, while the main window goes.
TForm_channel::~TForm_channel()
{
    if (m_closed)
        return;
    // Reached when the window is destroyed without having been closed. Detach goes through the
    // workbench and its link, so both must still be alive on this path.
    Detach();
    if (m_watchedArea)
        m_watchedArea->removeEventFilter(this);
}

void TForm_channel::SetUpControls()
{
    auto* client = new QWidget;
    setupUi(client);
    SpinEdit_seed->setValue(
        static_cast<int>(QRandomGenerator::global()->bounded(std::numeric_limits<int>::max())));
    GroupBox_tape->setTitle(tr(" Лента: последние %n битов ", nullptr, int(TBitTape::kLength)));
    Tape->SetTapes(m_sent, m_received);
    ScrollBox_tape->setFixedHeight(Tape->height() + ScrollBox_tape->horizontalScrollBar()->sizeHint().height()
        + 2 * ScrollBox_tape->frameWidth());
    // The row captions stand level with the rows of the tape.
    Widget_captions->setFixedSize(76, ScrollBox_tape->height());
    const int captionTop
        = ScrollBox_tape->frameWidth() + (TBitTapeView::kCellHeight - fontMetrics().height()) / 2;
    Label_sent_row->move(0, captionTop + TBitTapeView::RowTop(0));
    Label_received_row->move(0, captionTop + TBitTapeView::RowTop(1));
    SetShrinkingContent(*this, client);

    m_frame = new QTimer(this);
    m_frame->setSingleShot(true);
    m_frame->setInterval(kFrameMs);
    connect(m_frame, &QTimer::timeout, this, [this] { ShowFrame(); });

    // The tape follows its newest bits unless the user scrolled back.
    QScrollBar* bar = ScrollBox_tape->horizontalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        if (m_followTape)
            bar->setValue(maximum);
    });
    connect(bar, &QScrollBar::valueChanged, this,
        [this, bar](int value) { m_followTape = value == bar->maximum(); });

    const auto guard = [this](void (TForm_channel::*handler)()) {
        return [this, handler] { Guarded([this, handler] { (this->*handler)(); }); };
    };
    for (const TFaultControls& row : kFaultControls) {
        const TChannelFault fault = row.Fault;
        connect(this->*row.Button, &QPushButton::clicked, this,
            [this, fault] { Guarded([this, fault] { Arm(fault); }); });
    }
    connect(SpinEdit_loss, &QDoubleSpinBox::valueChanged, this, guard(&TForm_channel::SpinEdit_lossChange));
    connect(SpinEdit_inversion, &QDoubleSpinBox::valueChanged, this,
        guard(&TForm_channel::SpinEdit_inversionChange));
    connect(SpinEdit_seed, &QSpinBox::valueChanged, this, guard(&TForm_channel::SpinEdit_seedChange));
    connect(Button_reset_counters, &QPushButton::clicked, this,
        guard(&TForm_channel::Button_reset_countersClick));
    connect(Button_reassembly, &QPushButton::clicked, this, guard(&TForm_channel::Button_reassemblyClick));
    connect(ComboBox_kind, &QComboBox::currentIndexChanged, this, guard(&TForm_channel::ComboBox_kindChange));
}

// A closed window must not put a fault back on a link that Detach has already cleared. The new
// count is shown at once, without waiting for the next bit to bring a frame.
void TForm_channel::Arm(TChannelFault fault)
{
    if (m_closed)
        return;
    m_faults.Arm(fault);
    ShowArmed();
}

void TForm_channel::SpinEdit_lossChange()
{
    if (!m_closed)
        m_faults.SetLossPercent(SpinEdit_loss->value());
}

void TForm_channel::SpinEdit_inversionChange()
{
    if (!m_closed)
        m_faults.SetInversionPercent(SpinEdit_inversion->value());
}

// The counters run on here, so fault positions no longer match the counted ones until
// Button_reset_countersClick starts both together.
void TForm_channel::SpinEdit_seedChange()
{
    if (!m_closed)
        m_faults.SetSeed(static_cast<std::uint32_t>(SpinEdit_seed->value()));
}

// The random sequence starts afresh with the counters, so the same seed
// puts the faults at the same counted positions again.
void TForm_channel::Button_reset_countersClick()
{
    if (m_closed)
        return;
    m_faults.ResetCounters();
    m_faults.SetSeed(static_cast<std::uint32_t>(SpinEdit_seed->value()));
    m_lostBefore = m_workbench.Link.LostDatagrams();
    ShowCounters();
}

void TForm_channel::Button_reassemblyClick()
{
    // The button is disabled in these cases too, but the handler is public and also runs from the
    // timer below, when either may have changed.
    if (m_closed || !m_workbench.Registry.Form_descrembler)
        return;
    // Clicked while the descrambler is in the middle of a received bit, the
    // new byte starts with the next bit, once that one is done.
    if (m_workbench.Link.Dispatching()) {
        // The retry goes through all the checks again and waits once more if a bit is still being
        // handled. With this window as its context, the timer call is dropped if the window is
        // deleted first.
        QTimer::singleShot(0, this, [this] { Guarded([this] { Button_reassemblyClick(); }); });
        return;
    }
    m_workbench.Descrembler.ResetAssembly();
}

// Between two bytes of the scrambler and two bits of the descrambler, the
// engines go on as the other kind from the register they hold.
void TForm_channel::ComboBox_kindChange()
{
    if (m_closed)
        return;
    const int index = ComboBox_kind->currentIndex();
    if (index < 0 || index >= int(std::size(kKinds)))
        return;
    SetScremblerKind(m_workbench, kKinds[index]);
    ShowKindLesson();
}

// The self-synchronising text rests on each output bit being made from the received bit and those
// 6 and 7 places before it. If bit 10 arrives inverted, bits 10, 16 and 17 come out wrong; once 7
// good bits have followed, the register holds nothing of the error.
void TForm_channel::ShowKindLesson()
{
    Label_kind->setText(m_workbench.Kind == TScremblerKind::SelfSynchronising
            ? tr("Самосинхронизирующийся: в регистр идут биты шифра. Инвертированный бит портит ровно "
                 "три бита — свой и те, что через 6 и 7 мест; после потерянного или повторённого бита "
                 "поток битов сам выправляется не более чем через 7 битов, а байты — после «Новая "
                 "сборка байта», без новых начальных значений.")
            : tr("Аддитивный: регистр не зависит от данных. Инвертированный бит портит только себя; "
                 "после потерянного или повторённого бита неверно всё, пока на обеих сторонах не "
                 "заданы заново начальные значения и не нажата «Новая сборка байта»."));
}

// The flag goes up first, so that a handler called from here on, and later the destructor, leave
// the link alone. The area is held by a QPointer, which is null if the area has already gone.
void TForm_channel::FormClose()
{
    m_closed = true;
    Detach();
    if (m_watchedArea)
        m_watchedArea->removeEventFilter(this);
    m_workbench.Registry.Labs.Empty(this);
}

// Does nothing unless this window is the current watcher, so a second call is harmless and a
// watcher that took its place keeps its faults and its kind.
void TForm_channel::Detach()
{
    TBitSendStage& stage = m_workbench.Link.BitStage();
    if (stage.Watcher() != this)
        return;
    stage.SetWatcher(nullptr);
    m_faults.End();
    SetScremblerKind(m_workbench, TScremblerKind::Additive);
}

void TForm_channel::closeEvent(QCloseEvent* event)
{
    FormClose();
    QMdiSubWindow::closeEvent(event);
}

int TForm_channel::TapeInViewWidth() const
{
    const int tape = 2 * ScrollBox_tape->frameWidth() + 2 * TBitTapeView::kMargin
        + kBytesInView * (8 * TBitTapeView::kCellWidth + TBitTapeView::kByteGap);
    const QMargins margins = Layout_client->contentsMargins();
    return GroupBox_tape->sizeHint().width() + std::max(0, tape - ScrollBox_tape->sizeHint().width())
        + margins.left() + margins.right();
}

void TForm_channel::showEvent(QShowEvent* event)
{
    QMdiSubWindow::showEvent(event);
    if (!m_opened) {
        m_opened = true;
        OpenAtContentSize(*this, QSize(TapeInViewWidth(), 0));
    }
    if (!m_watchedArea && mdiArea()) {
        m_watchedArea = mdiArea()->viewport();
        m_watchedArea->installEventFilter(this);
    }
    ShowReassemblyEnabled();
}

// A descrambler window comes or goes with a child of the client area; its
// registry slot is filled or emptied around that, so look once it settled.
bool TForm_channel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedArea
        && (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved))
        QTimer::singleShot(0, this, [this] { ShowReassemblyEnabled(); });
    // The event is only observed and goes on to the base class in every case.
    return QMdiSubWindow::eventFilter(watched, event);
}

void TForm_channel::BitSent(const TChannelBit& bit)
{
    // A bit of a scrambled byte stands at its place in that byte, however
    // far into the byte the lab was opened.
    if (m_workbench.Scrembler.BitPlace >= 0)
        m_sent.Realign(m_workbench.Scrembler.BitPlace);
    m_sent.Push(bit.Bit, bit.Fault);
    if (bit.Fault == TChannelFault::Lost)
        m_gapsDue.push_back(m_datagramsSent);
    m_datagramsSent += static_cast<std::uint64_t>(bit.Copies);
    PlaceGaps();
    ScheduleFrame();
}

// The due counts never decrease, so the front is the earliest and the loop can stop at the first
// one that is too high. Two losses in a row after 5 datagrams are both due at 5 and both placed
// when the fifth bit is in.
void TForm_channel::PlaceGaps()
{
    while (!m_gapsDue.empty() && m_gapsDue.front() <= m_bitsReceived) {
        m_received.PushGap();
        m_gapsDue.pop_front();
    }
}

void TForm_channel::BitReceived(int value)
{
    // While a descrambler assembles bytes, the row shows its boundaries.
    if (m_workbench.Registry.Form_descrembler)
        m_received.Realign(m_workbench.Descrembler.BitCount);
    PlaceGaps();
    m_received.Push(value);
    // The bit is pushed and counted before gaps are looked for again, so a gap due at 5 stands
    // right after the fifth bit received.
    ++m_bitsReceived;
    PlaceGaps();
    ScheduleFrame();
}

// A running timer is not restarted, or a steady stream of bits would put the frame off for ever.
// Bits at 0, 5 and 10 ms share the one frame due at 16 ms.
void TForm_channel::ScheduleFrame()
{
    if (!m_frame->isActive())
        m_frame->start();
}

void TForm_channel::ShowFrame()
{
    Tape->Refresh();
    ShowCounters();
    // A passing bit can use up an armed fault, so this count is refreshed with the others.
    ShowArmed();
}

void TForm_channel::ShowCounters()
{
    const TChannelCounters& counters = m_faults.Counters();
    Label_sent->setText(tr("Отправлено: %1").arg(counters.Sent));
    Label_datagrams->setText(tr("Датаграмм отправлено: %1").arg(counters.Datagrams));
    for (const TFaultControls& row : kFaultControls)
        (this->*row.Counter)->setText(tr(row.Counted).arg(counters.Of(row.Fault)));
    // Not a fault of the lab's: datagrams the receiving side had no room for.
    const std::uint64_t lost = m_workbench.Link.LostDatagrams() - m_lostBefore;
    Label_system_lost->setText(lost ? tr("Потеряно в системе: %1").arg(lost) : QString());
    Label_system_lost->setVisible(lost != 0);
}

void TForm_channel::ShowArmed()
{
    Label_armed->setText(tr("Ждут своего бита: %1").arg(m_faults.Armed()));
}

// Called when the window is shown and after a child of the area comes or goes, so the button
// follows the descrambler window.
void TForm_channel::ShowReassemblyEnabled()
{
    Button_reassembly->setEnabled(!m_closed && m_workbench.Registry.Form_descrembler);
}
