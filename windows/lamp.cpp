/*
 * Paints a round indicator from one of two cached pictures, picked by its status. The cache is
 * shared by the lamps and redrawn when the pixel ratio differs from the last one used. SetStatus
 * repaints and notifies accessibility only on a real change, so setting the same value again costs
 * almost nothing.
 */
#include "windows/lamp.h"

#include "windows/accessibility.h"

#include <QPainter>
#include <QPixmap>

const QColor TLamp::kLit(0, 255, 0);
const QColor TLamp::kUnlit(192, 192, 192);

namespace {

QPixmap DrawLamp(const QColor& colour, qreal pixelRatio)
{
    // Sized in device pixels, rounded: 17 at a ratio of 1.5 gives 26. Drawing below still uses the
    // 17 logical units.
    QPixmap picture(QSize(TLamp::kSize, TLamp::kSize) * pixelRatio);
    picture.setDevicePixelRatio(pixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(96, 96, 96), 1));
    painter.setBrush(colour);
    // The pen is 1 wide and centred on the outline, so the half-pixel inset keeps the rim within 0
    // to 17.
    painter.drawEllipse(QRectF(0.5, 0.5, TLamp::kSize - 1, TLamp::kSize - 1));
    return picture;
}

// The two looks of every lamp, drawn once for the screen's pixel ratio.
const QPixmap& LampPicture(bool lit, qreal pixelRatio)
{
    // No real ratio is 0, so the first call draws both pictures.
    static qreal drawnFor = 0;
    static QPixmap pictures[2];
    if (drawnFor != pixelRatio) {
        pictures[0] = DrawLamp(TLamp::kUnlit, pixelRatio);
        pictures[1] = DrawLamp(TLamp::kLit, pixelRatio);
        drawnFor = pixelRatio;
    }
    return pictures[lit ? 1 : 0];
}

} // namespace

TLamp::TLamp(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(kSize, kSize);
    // The picture shows through around the circle.
    setAttribute(Qt::WA_TranslucentBackground);
    InstallWorkbenchAccessibility();
}

void TLamp::SetStatus(bool status)
{
    if (status == m_status)
        return;
    m_status = status;
    update();
    NotifyLampChanged(this);
}

void TLamp::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, LampPicture(m_status, devicePixelRatioF()));
}
