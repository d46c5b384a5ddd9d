#pragma once

#include "core/self_sync_scrembler.h"
#include "windows/circuit_drawing.h"

#include <QLabel>
#include <QPixmap>
#include <QString>

class QWidget;

// The circuit picture of a window, 241 × 369 at 24, 24 within the diagram
// panel, its cells and gates under the window's lamps. Drawn by
// DrawCircuit for the screen's device pixel ratio, with its captions in
// the interface language, and drawn again when the ratio changes, so it is
// sharp at every scale.
class TCircuitPicture final : public QLabel {
    Q_OBJECT

public:
    TCircuitPicture(TCircuit circuit, QWidget* panel);

    // The additive or the self-synchronising circuit.
    void SetKind(TScremblerKind kind);
    TScremblerKind Kind() const { return m_kind; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Render();

    TCircuit m_circuit;
    TScremblerKind m_kind = TScremblerKind::Additive;
};

// The picture drawn at ratio device pixels per pixel, in the interface
// language.
QPixmap CircuitPixmap(TCircuit circuit, TScremblerKind kind, qreal ratio);

// name: "scrembler" or "descrembler", the window's own name.
TCircuitPicture* CreateCircuitPicture(const QString& name, QWidget* panel);
