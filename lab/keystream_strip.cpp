#include "lab/keystream_strip.h"

#include "core/keystream.h"

#include <QPainter>
#include <algorithm>

namespace {

// A cell's width where the room allows, and the narrowest it takes.
constexpr int kCell = 7;
constexpr int kNarrowestCell = 4;
constexpr int kMargin = 4;
constexpr int kMarkHeight = 7;
constexpr int kCellHeight = 14;
constexpr int kScaleHeight = 14;
constexpr int kFrameBits = 8;

} // namespace

TKeystreamStrip::TKeystreamStrip(QWidget* parent)
    : QWidget(parent)
{
    // Narrower on a small screen, never wider than its cells at full width.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setToolTip(tr("Единственная 127-битная последовательность гаммы; начальное значение 1 — фаза 0"));
}

void TKeystreamStrip::SetPhase(std::optional<int> phase)
{
    m_phase = phase;
    update();
}

QSize TKeystreamStrip::sizeHint() const
{
    // With 127 bits this is 2 * 4 + 127 * 7 + 1 = 898 pixels wide and 43 high.
    return { 2 * kMargin + kKeystreamPeriod * kCell + 1,
        2 * kMargin + kMarkHeight + kCellHeight + kScaleHeight };
}

QSize TKeystreamStrip::minimumSizeHint() const
{
    return { 2 * kMargin + kKeystreamPeriod * kNarrowestCell + 1, sizeHint().height() };
}

int TKeystreamStrip::Cell() const
{
    return std::clamp((width() - 2 * kMargin - 1) / kKeystreamPeriod, kNarrowestCell, kCell);
}

void TKeystreamStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int pitch = Cell();
    const std::vector<std::uint8_t>& bits = KeystreamSequence();
    const int top = kMargin + kMarkHeight;
    for (int i = 0; i < kKeystreamPeriod; ++i) {
        const QRect cell(kMargin + i * pitch, top, pitch, kCellHeight);
        painter.fillRect(cell, bits[i] ? QColor(40, 40, 90) : QColor(225, 228, 240));
        painter.setPen(QColor(160, 160, 170));
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
    painter.setPen(palette().color(QPalette::WindowText));
    QFont small = font();
    small.setPointSize(7);
    painter.setFont(small);
    for (int i = 0; i < kKeystreamPeriod; i += 16)
        painter.drawText(
            QPoint(kMargin + i * pitch, top + kCellHeight + kScaleHeight - 3), QString::number(i));

    if (!m_phase)
        return;
    const int x = kMargin + *m_phase * pitch;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(220, 30, 30));
    painter.setPen(Qt::NoPen);
    const QPointF triangle[] = { { x + 0.5, double(kMargin) }, { x + pitch - 0.5, double(kMargin) },
        { x + pitch / 2.0, double(top - 1) } };
    painter.drawPolygon(triangle, 3);
    // The first byte's keystream, wrapping round the end of the sequence.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(220, 30, 30), 2));
    const int inLine = std::min(kFrameBits, kKeystreamPeriod - *m_phase);
    painter.drawRect(QRect(x, top, inLine * pitch, kCellHeight));
    if (inLine < kFrameBits)
        painter.drawRect(QRect(kMargin, top, (kFrameBits - inLine) * pitch, kCellHeight));
}
