#pragma once

#include <QString>

// The number a failed system call leaves (errno; GetLastError or
// WSAGetLastError on Windows), which every call of this layer returns: 0
// means success.

// The system's own text for an error number, in the user's language where
// the system has one.
QString SystemErrorText(int error);

// The C library's text for an errno value (the C streams report those on
// every system).
QString CLibraryErrorText(int errnoValue);

// Whether an errno value of a C stream means the disk or the quota is full.
bool IsNoRoomLeft(int errnoValue);
