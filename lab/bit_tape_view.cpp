#include "lab/bit_tape_view.h"

#include "lab/bit_tape.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

const QColor TBitTapeView::kInvertedText(200, 0, 0);
const QColor TBitTapeView::kInvertedFill(255, 214, 214);
const QColor TBitTapeView::kRepeatedFill(214, 228, 255);

namespace {

int CellWidth(const TTapeCell& cell)
{
    return cell.Fault == TChannelFault::Repeated ? 2 * TBitTapeView::kCellWidth : TBitTapeView::kCellWidth;
}

void DrawCell(QPainter& painter, const QRect& rect, const TTapeCell& cell)
{
    // One pixel between neighbours.
    const QRect box = rect.adjusted(0, 0, -2, -1);
    const QString digit = QString::number(cell.Bit);
    switch (cell.Fault) {
    case TChannelFault::None:
        painter.setPen(QColor(128, 128, 128));
        painter.setBrush(Qt::white);
        painter.drawRect(box);
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignCenter, digit);
        return;
    case TChannelFault::Lost:
        painter.setPen(QPen(QColor(128, 128, 128), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
        return;
    case TChannelFault::Inverted:
        painter.setPen(TBitTapeView::kInvertedText);
        painter.setBrush(TBitTapeView::kInvertedFill);
        painter.drawRect(box);
        painter.drawText(box, Qt::AlignCenter, digit);
        return;
    case TChannelFault::Repeated: {
        painter.setPen(QColor(128, 128, 128));
        painter.setBrush(TBitTapeView::kRepeatedFill);
        painter.drawRect(box);
        const int middle = box.left() + box.width() / 2;
        painter.drawLine(middle, box.top() + 3, middle, box.bottom() - 3);
        painter.setPen(Qt::black);
        painter.drawText(
            QRect(box.left(), box.top(), middle - box.left(), box.height()), Qt::AlignCenter, digit);
        painter.drawText(
            QRect(middle, box.top(), box.right() - middle, box.height()), Qt::AlignCenter, digit);
        return;
    }
    }
}

} // namespace

TBitTapeView::TBitTapeView(const TBitTape& top, const TBitTape& bottom, QWidget* parent)
    : QWidget(parent)
    , m_tapes { &top, &bottom }
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedHeight(sizeHint().height());
    setAccessibleName(tr("Лента битов"));
    Refresh();
}

void TBitTapeView::Refresh()
{
    setMinimumWidth(ContentWidth());
    update();
    const QString read = tr("Отправлено: %1; принято: %2")
                             .arg(QString::fromUtf8(TapeText(*m_tapes[0], kReadBits)),
                                 QString::fromUtf8(TapeText(*m_tapes[1], kReadBits)));
    if (read != accessibleDescription())
        setAccessibleDescription(read);
}

QSize TBitTapeView::sizeHint() const
{
    return { ContentWidth(), 2 * kMargin + kRows * kCellHeight + (kRows - 1) * kRowGap };
}

QRect TBitTapeView::CellRect(int row, std::size_t index) const
{
    const TBitTape& tape = *m_tapes[static_cast<std::size_t>(row)];
    int right = width() - kMargin;
    for (std::size_t j = tape.Size(); j-- > index + 1;)
        right -= CellWidth(tape[j]) + (tape.NewByteAt(j) ? kByteGap : 0);
    const int cellWidth = CellWidth(tape[index]);
    return { right - cellWidth, RowTop(row), cellWidth, kCellHeight };
}

int TBitTapeView::RowWidth(const TBitTape& tape) const
{
    int total = 0;
    for (std::size_t i = 0; i < tape.Size(); ++i)
        total += CellWidth(tape[i]) + (tape.NewByteAt(i) ? kByteGap : 0);
    return total;
}

int TBitTapeView::ContentWidth() const
{
    int widest = 0;
    for (const TBitTape* tape : m_tapes)
        widest = std::max(widest, RowWidth(*tape));
    return 2 * kMargin + widest;
}

void TBitTapeView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.fillRect(dirty, palette().base());
    for (int row = 0; row < kRows; ++row) {
        const TBitTape& tape = *m_tapes[static_cast<std::size_t>(row)];
        // From the newest leftwards, and only as far as the dirty part goes.
        int right = width() - kMargin;
        for (std::size_t j = tape.Size(); j-- > 0;) {
            const QRect cell(right - CellWidth(tape[j]), RowTop(row), CellWidth(tape[j]), kCellHeight);
            if (cell.right() < dirty.left())
                break;
            if (cell.intersects(dirty))
                DrawCell(painter, cell, tape[j]);
            right = cell.left() - (tape.NewByteAt(j) ? kByteGap : 0);
        }
    }
}
