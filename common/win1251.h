#pragma once

#include <QString>
#include <string>
#include <string_view>

// All text that is scrambled, encrypted, sent, logged or stored is a byte
// string (std::string) in the Windows-1251 code page; QString appears only
// at the edge of a widget or a message.

// Throws TAppError when the code page is not available in this Qt build;
// called once at start-up.
void CheckWin1251Available();

// Every byte 0..255 decodes to one character and encodes back to itself.
QString FromWin1251(std::string_view bytes);

// A character that the code page lacks becomes "?".
std::string ToWin1251(const QString& text);
