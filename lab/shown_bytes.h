#pragma once

#include <QString>
#include <string>
#include <string_view>

// Cipher and decrypted bytes on one line of a field: every byte one
// visible character, control bytes (CR and LF included) as their Unicode
// control pictures.
QString ShownBytes(std::string_view bytes);

// The bytes back from such a line, or from a line of the chat log: the
// control pictures become their bytes again.
std::string BytesFromShown(const QString& line);
