#pragma once

class QWidget;
class TNetLink;

// The one way a window's handler lets the event loop run in its middle.
// Whatever ran meanwhile may have closed the window, closed a log or
// dispatched another datagram: after every call the handler looks at its
// registry slots again.

// Thrown from an owner point when the window was closed while the user
// interface ran: the rest of the bit or byte is abandoned.
struct TWindowClosed { };

// Lets the user interface run between the steps of a bit: a whole pass of
// the event loop (input, timers, repaints, closing) once per screen frame,
// or at every call when everyStep is set, after the bits link holds for the
// frame have left; in between, only the received
// datagrams that wait for link, so that a copy sending to itself shows its
// descrambler following. Throws TWindowClosed when window is gone or closed
// has been set by then; closed is read only while window lives.
void LetUserInterfaceRun(QWidget* window, const bool& closed, TNetLink& link, bool everyStep = false);

// Sends the bits link holds for the frame; a failure loses them, as a
// failed send loses its bit, and the demonstration goes on.
void FlushFrameBits(TNetLink& link) noexcept;
