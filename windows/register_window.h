#pragma once

#include <QString>
#include <array>
#include <cstdint>

class QMdiSubWindow;
class QPushButton;
class QWidget;
class TCircuitPicture;
class TLamp;
class TStartRegEdit;

// What the scrambler and descrambler windows share: their frame, the
// diagram panel with its lamps and the start-value box.

// A tool sub-window with a close box only, deleted when closed; not
// resizable, so the frame always fits the client area exactly.
void SetUpRegisterWindow(QMdiSubWindow& window, const QString& title);

// The opaque panel "Panel1" across client from top, height rows high,
// carrying the named circuit picture.
struct TCircuitPanel {
    QWidget* Panel;
    TCircuitPicture* Picture;
};
TCircuitPanel CreateCircuitPanel(QWidget* client, const QString& picture, int top, int height);

// One lamp over the picture, its top left corner at x, y of panel.
TLamp* CreateLamp(QWidget* panel, const QString& name, int x, int y);

// The " Начальные установки " box along the bottom of client with the
// start-value field.
TStartRegEdit* CreateStartRegBox(QWidget* client);

// "Сбросить регистр" in the free strip above panel's picture: loads the
// register from the start-value field even when the value is the one
// already shown, so that a lesson can be repeated.
QPushButton* CreateResetRegButton(QWidget* panel);

constexpr bool Bit(std::uint8_t value, int index)
{
    return (value >> index) & 1u;
}

// Lamp i shows cell i of the register.
void ShowRegisterLamps(const std::array<TLamp*, 8>& lamps, std::uint8_t reg);
