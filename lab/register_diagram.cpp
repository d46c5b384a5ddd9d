/*
 * Draws a linear recurrence as a shift register: numbered cells, wires from the tapped ones down
 * to a common line, an adder that feeds cell 1, and the output at the far end. SetRegister
 * replaces the only state, and each paint works everything out again from it and the fixed pixel
 * sizes. A register of length 0, or one longer than kMostCellsDrawn, gets a sentence in place of
 * the picture.
 */
#include "lab/register_diagram.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kCell = 26;
constexpr int kLeft = 46; // room for the adder and its wires
constexpr int kTop = 8;
// The taps' common line runs at y = 56, 22 pixels below the cells' lower edge at 34.
constexpr int kBus = kTop + kCell + 22;

QRect CellRect(int i)
{
    // Cells count from 1: cell 1 starts at x = 46 and cell 3 at 98.
    return { kLeft + (i - 1) * kCell, kTop, kCell, kCell };
}

} // namespace

TRegisterDiagram::TRegisterDiagram(QWidget* parent)
    : QWidget(parent)
{
    // The hinted height, 70, does not depend on the register, so setting it once is enough.
    setMinimumHeight(sizeHint().height());
}

void TRegisterDiagram::SetRegister(const TLinearRecurrence& reg)
{
    m_register = reg;
    // The hinted width follows L, so the layout must ask again; update() repaints even when the
    // size stays the same.
    updateGeometry();
    update();
}

QSize TRegisterDiagram::sizeHint() const
{
    // The clamp keeps the width sensible for the lengths shown as text: 0 asks for one cell and
    // 100 for 32. Eight cells give 46 + 208 + 70 = 324.
    const int cells = std::clamp(m_register.L, 1, kMostCellsDrawn);
    return { kLeft + cells * kCell + 70, kBus + 14 };
}

void TRegisterDiagram::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int length = m_register.L;
    if (length == 0) {
        painter.drawText(
            rect(), Qt::AlignLeft | Qt::AlignVCenter, tr("L = 0: регистр не нужен, все биты нули."));
        return;
    }
    if (length > kMostCellsDrawn) {
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
            tr("Регистр из %n ячеек: слишком длинный для рисунка.", nullptr, length));
        return;
    }
    const QPen ink(palette().color(QPalette::WindowText), 1.5);
    painter.setPen(ink);
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.85);
    for (int i = 1; i <= length; ++i) {
        const QRect cell = CellRect(i);
        // Set again for every cell, because the dot of a tap leaves the brush in the ink colour.
        painter.setBrush(QColor(224, 236, 255));
        painter.drawRect(cell);
        painter.setFont(small);
        painter.drawText(cell, Qt::AlignCenter, QString::number(i));
        // Coefficients is indexed by cell number, so it must reach index L; entry 0 is not drawn.
        if (m_register.Coefficients[std::size_t(i)]) {
            // QRect::bottom() is the last row inside the cell, hence the 1 to reach its edge.
            const QPointF top(cell.center().x() + 0.5, cell.bottom() + 1);
            painter.drawLine(top, QPointF(top.x(), kBus));
            painter.setBrush(painter.pen().color());
            painter.drawEllipse(QPointF(top.x(), kBus), 2.5, 2.5);
        }
    }
    // The taps' sum, left of the register, is the next bit: into cell 1.
    int lastTap = 1;
    // The common line ends at the furthest tap: with taps at 2 and 5 of 8 cells it stops under
    // cell 5.
    for (int i = 1; i <= length; ++i)
        if (m_register.Coefficients[std::size_t(i)])
            lastTap = i;
    const QPointF adder(kLeft - 24, kBus);
    painter.drawLine(adder + QPointF(8, 0), QPointF(CellRect(lastTap).center().x() + 0.5, kBus));
    // Without this, a tap in the last cell would leave the adder filled and its plus sign
    // invisible.
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(adder, 8, 8);
    painter.drawLine(adder - QPointF(8, 0), adder + QPointF(8, 0));
    painter.drawLine(adder - QPointF(0, 8), adder + QPointF(0, 8));
    const double entry = kTop + kCell / 2.0;
    painter.drawLine(adder - QPointF(0, 8), QPointF(adder.x(), entry));
    painter.drawLine(QPointF(adder.x(), entry), QPointF(kLeft - 1, entry));
    QPainterPath head;
    head.moveTo(kLeft - 1, entry);
    head.lineTo(kLeft - 8, entry - 3.5);
    head.lineTo(kLeft - 8, entry + 3.5);
    head.closeSubpath();
    painter.fillPath(head, painter.pen().color());
    // The bits leave at the end of the register.
    const QRect last = CellRect(length);
    painter.drawLine(QPointF(last.right() + 1, entry), QPointF(last.right() + 20, entry));
    painter.setFont(font());
    painter.drawText(
        QRect(last.right() + 22, kTop, 60, kCell), Qt::AlignLeft | Qt::AlignVCenter, tr("гамма"));
}
