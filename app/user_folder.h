#pragma once

#include <QString>

// The folder of a user who starts the program from the desktop menu:
// Streamlab in the user's documents (UserDocumentsFolder: ~ on Linux,
// Documents on Windows), ready for one machine sending to itself.

QString UserFolderPath(const QString& home);

// The folder as a user types it after cd: "~/Streamlab" in the home folder,
// otherwise the whole path (Windows' Documents), in quotes where it holds a
// space.
QString TypedUserFolder(const QString& home);

// Creates home/Streamlab with a net.cfg that sends to this machine's own
// port 7705 and a ПРОЧТИ.txt on adding users and on a second machine,
// unless the folder exists: then nothing in it is touched. The read-me
// points to the guide at guidePath. Returns the folder; throws TAppError
// when it cannot be made.
QString PrepareUserFolder(const QString& home, const QString& guidePath);
