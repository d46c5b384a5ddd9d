#pragma once

#include "core/self_sync_scrembler.h"

#include <QLabel>
#include <QPixmap>
#include <QString>

class QWidget;

// The circuit picture of a window, 241 × 369 at 24, 24 within the diagram
// panel, its cells and gates under the window's lamps. Drawings of
// tools/draw_circuits (":/circuits/<name>[-selfsync]-<language>.svg"),
// rendered for the screen's device pixel ratio and drawn again when that
// changes, so they are sharp at every scale.
class TCircuitPicture final : public QLabel {
    Q_OBJECT

public:
    TCircuitPicture(const QString& name, QWidget* panel);

    // The additive or the self-synchronising circuit.
    void SetKind(TScremblerKind kind);
    TScremblerKind Kind() const { return m_kind; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Render();

    QString m_name;
    TScremblerKind m_kind = TScremblerKind::Additive;
};

// The language of the captions drawn into the pictures: "en" when the
// interface speaks English, otherwise "ru".
QString CircuitLanguage();

// The picture rendered at ratio device pixels per pixel.
QPixmap CircuitPixmap(const QString& name, TScremblerKind kind, const QString& language, qreal ratio);

TCircuitPicture* CreateCircuitPicture(const QString& name, QWidget* panel);
