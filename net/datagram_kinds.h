#pragma once

#include "net/datagram_tap.h"

#include <span>
#include <string_view>

class TDatagramReceivers;

// One row per kind of datagram the link speaks: the first byte that tells
// it apart, whether it may pass a full queue, and how it reaches its
// receivers. A new kind is a row here, its parser and builder in
// datagram_format, its receiver interface in datagram_receivers.h (the
// window that consumes it registers itself) and its field in the Wireshark
// dissector.
struct TDatagramKind {
    char First;
    // A datagram a person wrote (a chat line): a flood of others never
    // crowds it out of the queue, it only waits its turn. Null for none.
    bool (*Urgent)(std::string_view datagram);
    // Reads the datagram and hands it to the receivers registered for its
    // kind; false when it is malformed (and then dropped without a word).
    // from: its sender, which practicum datagrams are answered at.
    bool (*Dispatch)(std::string_view datagram, TEndpoint from, TDatagramReceivers& receivers);
};

std::span<const TDatagramKind> DatagramKinds();
// The row of the datagram's first byte; null for no datagram of ours.
const TDatagramKind* DatagramKindOf(std::string_view datagram);
