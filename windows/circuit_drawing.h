#pragma once

#include "core/self_sync_scrembler.h"

#include <QSizeF>
#include <QString>

class QPaintDevice;

// The circuits under the lamps of the scrambler's and descrambler's
// windows, drawn by code at run time for any device (a pixmap at the
// screen's device pixel ratio, an image in a test), so that every lamp
// sits on its register cell, gate input or gate output. The lamp
// positions in the drawing are those of the windows' layouts (top-left
// corners within the diagram panel, where the picture starts at 24, 24).

enum class TCircuit { Scrembler, Descrembler };

// The drawing's size in the device's logical pixels.
inline constexpr QSizeF kCircuitSize(241, 369);

// What the drawing writes beside its parts.
struct TCircuitCaptions {
    QString Input;
    QString Output;
    QString Register;
};

// The captions in the language of the interface.
TCircuitCaptions CircuitCaptions();

// Draws the circuit on white from the device's top-left corner: the
// additive kind, or the self-synchronising one, whose register is fed
// with the cipher bits.
void DrawCircuit(QPaintDevice& device, TCircuit circuit, TScremblerKind kind, const TCircuitCaptions& captions);
