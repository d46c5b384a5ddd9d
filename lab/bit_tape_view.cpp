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
    return std::max(1, EffectOf(cell.Fault).Copies) * TBitTapeView::kCellWidth;
}

// drawRect puts its one-pixel outline one pixel beyond the rectangle's width and height, so a cell
// 13 wide has a box 11 wide that covers 12 pixels.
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
        // The cell stands for two columns, so the same digit is drawn in each half.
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

TBitTapeView::TBitTapeView(QWidget* parent)
    : QWidget(parent)
{
    static const TBitTape empty;
    m_tapes = { &empty, &empty };
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedHeight(sizeHint().height());
    setAccessibleName(tr("Лента битов"));
    Refresh();
}

void TBitTapeView::SetTapes(const TBitTape& top, const TBitTape& bottom)
{
    m_tapes = { &top, &bottom };
    Refresh();
}

void TBitTapeView::Refresh()
{
    // Only a minimum: in a wider widget the newest column still ends at the right edge, since
    // RightOf starts from width().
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

std::vector<std::uint64_t> TBitTapeView::ByteStarts() const
{
    std::vector<std::uint64_t> starts;
    for (const TBitTape* tape : m_tapes)
        for (std::size_t i = 0; i < tape->Size(); ++i)
            if (tape->NewByteAt(i))
                starts.push_back((*tape)[i].Column);
    std::sort(starts.begin(), starts.end());
    // A byte may begin in the same column on both rows; left in twice, it would count as two gaps
    // in RightOf.
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return starts;
}

std::uint64_t TBitTapeView::EndColumn() const
{
    std::uint64_t end = 0;
    for (const TBitTape* tape : m_tapes)
        end = std::max(end, tape->EndColumn());
    return end;
}

int TBitTapeView::RightOf(std::uint64_t end, const std::vector<std::uint64_t>& byteStarts) const
{
    // Byte starts at or after end lie to the right, and each adds a gap. With EndColumn 20, end 10
    // and starts 8 and 16, one gap counts: width() - 4 - 10 * 13 - 7 = width() - 141.
    const auto gaps = byteStarts.end() - std::lower_bound(byteStarts.begin(), byteStarts.end(), end);
    return width() - kMargin - static_cast<int>(EndColumn() - end) * kCellWidth
        - static_cast<int>(gaps) * kByteGap;
}

QRect TBitTapeView::CellRect(int row, std::size_t index) const
{
    const TTapeCell& cell = (*m_tapes[static_cast<std::size_t>(row)])[index];
    const int cellWidth = CellWidth(cell);
    const int right = RightOf(cell.Column + static_cast<std::uint64_t>(cellWidth / kCellWidth), ByteStarts());
    return { right - cellWidth, RowTop(row), cellWidth, kCellHeight };
}

int TBitTapeView::ContentWidth() const
{
    std::uint64_t first = EndColumn();
    for (const TBitTape* tape : m_tapes)
        if (tape->Size() > 0)
            first = std::min(first, (*tape)[0].Column);
    const std::vector<std::uint64_t> starts = ByteStarts();
    // A byte start at the first column itself is left out, as its gap would have no cell to its
    // left.
    const auto gaps = starts.end() - std::upper_bound(starts.begin(), starts.end(), first);
    return 2 * kMargin + static_cast<int>(EndColumn() - first) * kCellWidth
        + static_cast<int>(gaps) * kByteGap;
}

void TBitTapeView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.fillRect(dirty, palette().base());
    // Worked out once per paint; CellRect would merge and sort the starts again for each cell.
    const std::vector<std::uint64_t> starts = ByteStarts();
    for (int row = 0; row < kRows; ++row) {
        const TBitTape& tape = *m_tapes[static_cast<std::size_t>(row)];
        // From the newest leftwards, and only as far as the dirty part goes.
        for (std::size_t j = tape.Size(); j-- > 0;) {
            const int cellWidth = CellWidth(tape[j]);
            const int right
                = RightOf(tape[j].Column + static_cast<std::uint64_t>(cellWidth / kCellWidth), starts);
            const QRect cell(right - cellWidth, RowTop(row), cellWidth, kCellHeight);
            // Columns fall as j does, so the remaining cells lie further left still.
            if (cell.right() < dirty.left())
                break;
            if (cell.intersects(dirty))
                DrawCell(painter, cell, tape[j]);
        }
    }
}
