#pragma once

#include <QString>
#include <array>
#include <cstdint>

class QMdiSubWindow;
class QWidget;
class TCircuitPicture;
class TLamp;

// What the scrambler and descrambler windows share beyond their forms:
// their frame, the circuit picture under the lamps and the lamps' rule.

// A tool sub-window with a close box only, deleted when closed; not
// resizable, so the frame always fits the client area exactly.
void SetUpRegisterWindow(QMdiSubWindow& window, const QString& title);

// The named circuit picture on the diagram panel, under the form's lamps.
TCircuitPicture* AddCircuitPicture(QWidget& panel, const QString& picture);

constexpr bool Bit(std::uint8_t value, int index)
{
    return (value >> index) & 1u;
}

// Lamp i shows cell i of the register.
void ShowRegisterLamps(const std::array<TLamp*, 8>& lamps, std::uint8_t reg);
