#include "windows/streamlab_icon.h"

#include <QPaintDevice>
#include <QPainter>

void DrawStreamlabIcon(QPaintDevice& device)
{
    // Drawn on a grid of 64 × 64, scaled to the device.
    constexpr double kGrid = 64;
    const QColor ink(0x40, 0x40, 0x40);
    const QColor card(0xff, 0xfb, 0xf0);
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(device.width() / kGrid, device.height() / kGrid);
    painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));

    painter.setBrush(card);
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 8, 8);
    painter.setBrush(QColor(0xc0, 0xc0, 0xc0));
    for (const double x : { 8, 16, 24, 32 })
        painter.drawRect(QRectF(x, 12, 8, 8));

    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygonF({ { 40, 16 }, { 48, 16 }, { 48, 28 } }));
    painter.setBrush(card);
    painter.drawEllipse(QPointF(48, 36), 8, 8);
    painter.drawLine(QPointF(48, 28), QPointF(48, 44));
    painter.drawLine(QPointF(40, 36), QPointF(56, 36));
    painter.setBrush(QColor(0x00, 0xff, 0x00));
    painter.drawEllipse(QPointF(20, 46), 7, 7);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygonF({ { 27, 46 }, { 40, 46 }, { 40, 36 } }));
}
