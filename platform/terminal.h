#pragma once

#include <QString>
#include <cstdio>

// The terminal (on Windows the console) of a console program.

// Whether standard input is a terminal, where a user types.
bool InputIsTerminal();

// While one lives, what the user types at the terminal is not shown; the
// echo comes back when it goes, and also when the user breaks off with
// Ctrl+C. Typed text arrives in the encoding QString::fromLocal8Bit reads
// (on Windows the console is switched to the ANSI code page meanwhile,
// since its own is the OEM one).
class TTerminalEchoOff final {
public:
    TTerminalEchoOff();
    ~TTerminalEchoOff();
    TTerminalEchoOff(const TTerminalEchoOff&) = delete;
    TTerminalEchoOff& operator=(const TTerminalEchoOff&) = delete;
};

// Writes text to stdout or stderr: to a terminal in a way it shows every
// character (on Windows the console's wide output), elsewhere in the
// locale's encoding.
void WriteText(std::FILE* stream, const QString& text);
