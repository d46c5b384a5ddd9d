#pragma once

#include "common/app_error.h"

#include <QString>

// A socket or name-lookup failure as the user sees it: the error number on
// the first line, the system's text on the second, e.g.
//   Socket error #11001
//   Host not found.
// Socket calls give the system's error number (errno, or the Windows
// Sockets error) and its text. Lookups use the
// resolver numbers of Windows Sockets (11001 host not found, 11002 try
// again), so that a peer on either platform reports the same number.
TAppError SocketError(int number, const QString& text);

// SocketError for the system's error number err with its text.
TAppError SystemSocketError(int err);

constexpr int kHostNotFound = 11001;
constexpr int kTryAgain = 11002;
