#include "lab/register_cells.h"

#include "windows/lamp.h"

#include <QPainter>
#include <QToolButton>

namespace {

constexpr int kMargin = 10;
constexpr int kFeedbackTop = 8; // the line the feedback runs along
constexpr int kLampTop = 26;
constexpr int kTapTop = 50;
constexpr int kHeight = 80;
constexpr int kOutputWidth = 46;

} // namespace

TRegisterCells::TRegisterCells(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TRegisterCells::SetCells(int cells)
{
    const std::uint32_t taps = m_lamps.empty() ? 0 : Taps();
    while (int(m_lamps.size()) > cells) {
        delete m_lamps.back();
        delete m_taps.back();
        m_lamps.pop_back();
        m_taps.pop_back();
    }
    while (int(m_lamps.size()) < cells) {
        const int cell = int(m_lamps.size()) + 1;
        auto* lamp = new TLamp(this);
        // Read as "Регистр i", the name the workbench's register lamps have.
        lamp->setObjectName(QStringLiteral("JvLED_r%1").arg(cell));
        lamp->show();
        auto* tap = new QToolButton(this);
        tap->setObjectName(QStringLiteral("Button_tap%1").arg(cell));
        tap->setCheckable(true);
        tap->setText(QString::number(cell));
        tap->setAccessibleName(tr("Отвод %1").arg(cell));
        tap->setToolTip(tr("Отвод от ячейки %1: член x^%1 многочлена").arg(cell));
        tap->setFocusPolicy(Qt::StrongFocus);
        tap->setFixedSize(kCellWidth - 2, 22);
        tap->show();
        connect(tap, &QToolButton::toggled, this, [this] {
            update();
            Q_EMIT TapsEdited();
        });
        m_lamps.push_back(lamp);
        m_taps.push_back(tap);
    }
    for (QToolButton* tap : m_taps)
        tap->setEnabled(true);
    SetTaps(taps);
    Place();
    updateGeometry();
    resize(sizeHint());
}

void TRegisterCells::SetTaps(std::uint32_t taps)
{
    const int n = Cells();
    for (int cell = 1; cell <= n; ++cell) {
        QToolButton* tap = m_taps[std::size_t(cell - 1)];
        const QSignalBlocker quiet(tap);
        tap->setChecked(cell == n || ((taps >> (cell - 1)) & 1u));
        tap->setEnabled(cell != n);
    }
    update();
}

std::uint32_t TRegisterCells::Taps() const
{
    std::uint32_t taps = 0;
    for (std::size_t i = 0; i < m_taps.size(); ++i)
        if (m_taps[i]->isChecked())
            taps |= std::uint32_t(1) << i;
    return taps;
}

void TRegisterCells::SetGalois(bool galois)
{
    m_galois = galois;
    update();
}

void TRegisterCells::ShowState(std::uint32_t state)
{
    for (std::size_t i = 0; i < m_lamps.size(); ++i)
        m_lamps[i]->SetStatus((state >> i) & 1u);
}

QSize TRegisterCells::sizeHint() const
{
    return { 2 * kMargin + Cells() * kCellWidth + kOutputWidth, kHeight };
}

void TRegisterCells::Place()
{
    for (int i = 0; i < Cells(); ++i) {
        const int x = kMargin + i * kCellWidth;
        m_lamps[std::size_t(i)]->move(x + (kCellWidth - TLamp::kSize) / 2, kLampTop);
        m_taps[std::size_t(i)]->move(x + 1, kTapTop);
    }
}

void TRegisterCells::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor ink = palette().color(QPalette::WindowText);
    painter.setPen(ink);
    const int n = Cells();
    const int cellTop = kLampTop - 4;
    for (int i = 0; i < n; ++i)
        painter.drawRect(kMargin + i * kCellWidth, cellTop, kCellWidth, TLamp::kSize + 8);
    // The output leaves cell n to the right.
    const int rowY = cellTop + (TLamp::kSize + 8) / 2;
    const int end = kMargin + n * kCellWidth;
    painter.drawLine(end, rowY, end + kOutputWidth - 8, rowY);
    painter.drawLine(end + kOutputWidth - 8, rowY, end + kOutputWidth - 13, rowY - 4);
    painter.drawLine(end + kOutputWidth - 8, rowY, end + kOutputWidth - 13, rowY + 4);

    const std::uint32_t taps = Taps();
    const QColor tapped(200, 60, 40);
    painter.setPen(QPen(tapped, 1.5));
    if (!m_galois) {
        // Tapped cells up to the feedback line, along it back into cell 1.
        for (int cell = 1; cell <= n; ++cell)
            if ((taps >> (cell - 1)) & 1u) {
                const int x = kMargin + (cell - 1) * kCellWidth + kCellWidth / 2;
                painter.drawLine(x, cellTop, x, kFeedbackTop);
                painter.drawEllipse(QPoint(x, kFeedbackTop), 3, 3);
            }
        painter.drawLine(
            kMargin - 6, kFeedbackTop, kMargin + (n - 1) * kCellWidth + kCellWidth / 2, kFeedbackTop);
        painter.drawLine(kMargin - 6, kFeedbackTop, kMargin - 6, rowY);
        painter.drawLine(kMargin - 6, rowY, kMargin, rowY);
    } else {
        // The output back along the line, added into cell j where c(n+1-j) = 1.
        const int outX = end + 6;
        painter.drawLine(outX, rowY, outX, kFeedbackTop);
        painter.drawLine(kMargin - 6, kFeedbackTop, outX, kFeedbackTop);
        painter.drawLine(kMargin - 6, kFeedbackTop, kMargin - 6, rowY);
        painter.drawLine(kMargin - 6, rowY, kMargin, rowY);
        for (int j = 2; j <= n; ++j)
            if ((taps >> (n - j)) & 1u) {
                const int x = kMargin + (j - 1) * kCellWidth;
                painter.drawLine(x, kFeedbackTop, x, cellTop);
                painter.drawEllipse(QPoint(x, cellTop), 4, 4);
            }
    }
}
