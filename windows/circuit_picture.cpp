#include "windows/circuit_picture.h"

#include <cmath>

QPixmap CircuitPixmap(TCircuit circuit, TScremblerKind kind, qreal ratio)
{
    QPixmap pixmap(QSize(static_cast<int>(std::lround(kCircuitSize.width() * ratio)),
        static_cast<int>(std::lround(kCircuitSize.height() * ratio))));
    // Set before drawing: the painter then draws in the picture's own
    // pixels, each ratio device pixels wide.
    pixmap.setDevicePixelRatio(ratio);
    DrawCircuit(pixmap, circuit, kind, CircuitCaptions());
    return pixmap;
}

TCircuitPicture::TCircuitPicture(TCircuit circuit, QWidget* panel)
    : QLabel(panel)
    , m_circuit(circuit)
{
    setObjectName(QStringLiteral("Image1"));
    setGeometry(QRect(QPoint(24, 24), kCircuitSize.toSize()));
    Render();
}

void TCircuitPicture::SetKind(TScremblerKind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    Render();
}

// A window moved to a screen of another ratio is repainted; the picture
// follows it there.
void TCircuitPicture::paintEvent(QPaintEvent* event)
{
    // Setting the pixmap asks for another paint, but by then the ratios agree, so this does not
    // repeat.
    if (!qFuzzyCompare(pixmap().devicePixelRatio(), devicePixelRatioF()))
        Render();
    QLabel::paintEvent(event);
}

void TCircuitPicture::Render()
{
    setPixmap(CircuitPixmap(m_circuit, m_kind, devicePixelRatioF()));
}

TCircuitPicture* CreateCircuitPicture(const QString& name, QWidget* panel)
{
    return new TCircuitPicture(
        name == QStringLiteral("descrembler") ? TCircuit::Descrembler : TCircuit::Scrembler, panel);
}
