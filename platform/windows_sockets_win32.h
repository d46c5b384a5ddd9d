#pragma once

#include <winsock2.h>

// Windows Sockets, started once for the process before its first socket
// or lookup, and left running.
void StartWindowsSockets();
