#include "lab/state_diagram.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr int kMargin = 8;
constexpr int kBox = 24;
constexpr int kGap = 4;
constexpr int kCaption = 18;

int RowsOf(std::size_t states)
{
    return int((states + TStateDiagram::kBoxesPerRow - 1) / TStateDiagram::kBoxesPerRow);
}

} // namespace

TStateDiagram::TStateDiagram(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
}

void TStateDiagram::SetCycles(std::vector<std::vector<std::uint32_t>> cycles, int cells)
{
    std::stable_sort(
        cycles.begin(), cycles.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    m_cycles = std::move(cycles);
    m_cells = cells;
    updateGeometry();
    resize(sizeHint());
    update();
}

QSize TStateDiagram::sizeHint() const
{
    int height = 2 * kMargin;
    for (const auto& cycle : m_cycles)
        height += kCaption + RowsOf(cycle.size()) * (kBox + kGap);
    return { 2 * kMargin + kBoxesPerRow * (kBox + kGap) + 16, std::max(height, 60) };
}

void TStateDiagram::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const QColor ink = palette().color(QPalette::Text);
    QFont small = font();
    small.setPointSize(std::max(6, small.pointSize() - 2));
    const int digits = (m_cells + 3) / 4;
    int y = kMargin;
    for (std::size_t c = 0; c < m_cycles.size(); ++c) {
        const auto& cycle = m_cycles[c];
        painter.setFont(font());
        painter.setPen(ink);
        painter.drawText(
            QPoint(kMargin, y + 13), tr("Цикл %1: %n состояний", nullptr, int(cycle.size())).arg(c + 1));
        y += kCaption;
        painter.setFont(small);
        const QColor fill
            = cycle.size() == 1 ? QColor(230, 230, 230) : QColor::fromHsv(int(c * 47 % 360), 50, 250);
        for (std::size_t i = 0; i < cycle.size(); ++i) {
            const int row = int(i) / kBoxesPerRow;
            const int column = int(i) % kBoxesPerRow;
            const QRect box(kMargin + column * (kBox + kGap), y + row * (kBox + kGap), kBox, kBox - 6);
            painter.fillRect(box, fill);
            painter.setPen(ink);
            painter.drawRect(box);
            painter.drawText(box, Qt::AlignCenter,
                QStringLiteral("%1").arg(cycle[i], digits, 16, QLatin1Char('0')).toUpper());
            if (column + 1 < kBoxesPerRow && i + 1 < cycle.size())
                painter.drawLine(box.right() + 1, box.center().y(), box.right() + kGap, box.center().y());
        }
        // Back from the last state to the first.
        const std::size_t last = cycle.size() - 1;
        const QRect lastBox(kMargin + int(last % kBoxesPerRow) * (kBox + kGap),
            y + int(last / kBoxesPerRow) * (kBox + kGap), kBox, kBox - 6);
        painter.drawText(QPoint(lastBox.right() + 3, lastBox.bottom()), QStringLiteral("↺"));
        y += RowsOf(cycle.size()) * (kBox + kGap);
    }
}
