#pragma once

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

// All text that is scrambled, encrypted, sent, logged or stored is a byte
// string (std::string) in the Windows-1251 code page; QString appears only
// at the edge of a widget or a message.

// Every byte 0..255 decodes to one character and encodes back to itself.
QString FromWin1251(std::string_view bytes);

// A character that the code page lacks becomes "?".
std::string ToWin1251(const QString& text);

// Whether text holds only characters that the code page has, so that
// ToWin1251 gives them back exactly.
bool IsWin1251Text(QStringView text);

// Appends ToWin1251(text) to out without making any other copy of the text
// on the way: for passwords, whose every copy has to be wiped. out should
// have room reserved for text.size() more bytes.
void AppendWin1251(QStringView text, std::string& out);
