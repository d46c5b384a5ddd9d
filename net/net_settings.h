#pragma once

#include <string>

// Where this copy sends its datagrams and where its service listens.
// Host is Windows-1251 text, taken exactly as written in net.cfg. The
// last two matter only when Host is a multicast group: the datagrams'
// time-to-live (1: this network only) and the interface the service joins
// the group on (a name or one of this machine's addresses; empty: the
// system's choice). Teacher: where a practicum sends its results, whatever
// a lesson received names ("host" or "host:port"; empty: unset, results go
// where the lesson came from).
struct TNetSettings {
    std::string Host;
    int HostPort = 0;
    int ServerPort = 0;
    int MulticastTTL = 1;
    std::string Interface {};
    std::string Teacher {};
    // Signed lessons, off while empty: the file of this copy's signing key,
    // and the public keys (64 hexadecimal digits, several apart by commas)
    // whose signature a received datagram must carry.
    std::string SignKey {};
    std::string TrustKey {};
};
