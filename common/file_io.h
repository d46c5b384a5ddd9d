#pragma once

#include <QString>
#include <string>
#include <string_view>

// Whole-file reading and writing with the messages the user sees.

// Throws TAppError "Cannot open file "%s". %s" (full path, system text).
std::string ReadWholeFile(const QString& path);

// Creates or replaces the file so that a failure never leaves it torn:
// the bytes go to a temporary file that replaces the old one only once
// they are all written. Throws TAppError "Cannot create file "%s". %s"
// when the file cannot be created or replaced, "Stream write error" when
// writing fails.
void WriteFileAtomic(const QString& path, std::string_view bytes);

// Full native path of path, as the messages show it.
QString FullPath(const QString& path);
