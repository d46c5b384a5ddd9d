#pragma once

#include <QString>
#include <cstdio>
#include <string>

// What streamlab-passwd reads: the user name from its argument and the
// password from its input. Names and passwords come in the locale's
// encoding (UTF-8) and leave in Windows-1251, as the login dialog will
// see them; what cannot be stored that way is refused with TAppError.

// One line of input without its line break (LF or CR LF); false at the
// end of input when nothing was read. The line is read into room reserved
// beforehand, and a buffer it outgrows is wiped, so that no freed memory
// keeps a copy of what was typed.
bool ReadInputLine(std::FILE* input, std::string& line);

// The password of a line read from input, which is wiped on the way.
// Refuses an empty password, one holding a byte 0 or a CR (the login
// dialog could never take it) and one with characters that Windows-1251
// lacks.
std::string PasswordFromInput(std::string& line);

// Refuses an empty name, one holding "=" or a line break and one with
// characters that Windows-1251 lacks.
std::string UserNameFromArgument(const QString& argument);
