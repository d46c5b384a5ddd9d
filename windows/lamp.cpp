#include "windows/lamp.h"

#include "windows/accessibility.h"

#include <QPainter>

const QColor TLamp::kLit(0, 255, 0);
const QColor TLamp::kUnlit(192, 192, 192);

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
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(96, 96, 96), 1));
    painter.setBrush(m_status ? kLit : kUnlit);
    painter.drawEllipse(QRectF(0.5, 0.5, kSize - 1, kSize - 1));
}
