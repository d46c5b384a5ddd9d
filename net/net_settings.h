#pragma once

#include <string>

// Where this copy sends its datagrams and where its service listens.
// Host is Windows-1251 text, taken exactly as written in net.cfg.
struct TNetSettings {
    std::string Host;
    int HostPort = 0;
    int ServerPort = 0;
};
