#pragma once

#include <QString>
#include <array>
#include <cstdint>

class QMdiSubWindow;
class QPushButton;
class QObject;
class QWidget;
class TCircuitPicture;
class TLamp;
class TNetLink;
class TStartRegEdit;

// What the scrambler and descrambler windows share: their frame, the
// diagram panel with its lamps, the start-value box, and the guard around
// letting the user interface run in the middle of a bit.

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

// Thrown from an owner point when the window was closed while the user
// interface ran: the rest of the bit or byte is abandoned.
struct TWindowClosed { };

// Lets the user interface run between the steps of a bit: a whole pass of
// the event loop (input, timers, repaints, closing) once per screen frame,
// or at every call when everyStep is set, after the bits link holds for the
// frame have left; in between, the received datagrams that wait for link,
// so that a copy sending to itself shows its descrambler following. Throws
// TWindowClosed when window is gone or closed has been set by then; closed
// is read only while window lives.
void LetUserInterfaceRun(QWidget* window, const bool& closed, TNetLink& link, bool everyStep = false);

// Sends the bits link holds for the frame; a failure loses them, as a
// failed send loses its bit, and the demonstration goes on.
void FlushFrameBits(TNetLink& link) noexcept;
