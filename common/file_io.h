#pragma once

#include <QString>
#include <cstdio>
#include <string>
#include <string_view>

#include "common/app_error.h"

// Whole-file reading and writing with the messages the user sees.

// The files the program reads whole and rewrites are small text files;
// anything larger is somebody's mistake or attack.
constexpr qint64 kMaxWholeFileSize = 64LL << 20;

// What a save's temporary file has between the target's name and its six
// random characters; only such names are removed as leftovers at start.
constexpr char kSaveTemporaryMark[] = ".streamlab-";

// A file refused for what it is rather than for a system error: a symbolic
// link (which could point a save at another user's file), a FIFO, a device
// or a folder, or a file larger than kMaxWholeFileSize. Nothing is read or
// written then. Its message is "Cannot open file "%s". %s" with the reason
// in place of the system's text.
class TFileRefused final : public TAppError {
public:
    using TAppError::TAppError;
};

// Reads the file itself, never through a symbolic link, without blocking on
// a FIFO. Throws TFileRefused for what ReadWholeFile will not read, and
// TAppError "Cannot open file "%s". %s" (full path, system text) otherwise.
// permissions, when given, receives the file's access bits as the opened
// file has them (0600: its owner may read and write it).
std::string ReadWholeFile(const QString& path, unsigned* permissions = nullptr);

// Opens the file itself for reading as ReadWholeFile does, without its
// bound on the size, as a C stream for a library that reads one. Nothing,
// and the reason in the words of the messages above, when it is refused or
// cannot be opened.
std::FILE* OpenReadStream(const QString& path, QString& reason);

// Who may read a file that WriteFileAtomic creates; a file it replaces
// keeps its own mode.
enum class TNewFileAccess {
    Default, // as the process's umask allows
    OwnerOnly, // mode 0600 (on Windows the owner alone): the file holds secrets
    // mode 0600 for a file it replaces too: a private key, which must
    // never stay readable by others through the mode of the file before
    OwnerOnlyAlways,
};

// Creates or replaces the file so that a failure never leaves it torn:
// the bytes go to a temporary file ("." + name + ".streamlab-XXXXXX")
// that replaces the old one only once they are all written and synced.
// On Windows a link is any reparse point, OwnerOnly an access control list
// for the owner alone, and a replaced file keeps its list.
// A path that is a symbolic link or no regular file is refused
// (TFileRefused) before anything is written. A replaced file keeps its owner and
// group when the process may give them (root). In a folder that takes no
// new file but whose target may be written (a classroom folder prepared
// read-only), the target is rewritten in place instead, keeping its owner
// and mode: the room for the new bytes is taken first, so that a full
// disk, a quota or a file-size limit fails with the old file unchanged;
// only an I/O error during that rewrite can leave the file torn. Throws
// TAppError "Cannot create file "%s". %s" when the file cannot be created,
// replaced or opened, and "Stream write error." with a second line naming
// the file and the system's reason when writing fails.
void WriteFileAtomic(
    const QString& path, std::string_view bytes, TNewFileAccess newFileAccess = TNewFileAccess::Default);

// Full native path of path, as the messages show it.
QString FullPath(const QString& path);
