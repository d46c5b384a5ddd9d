#pragma once

#include <string_view>

// The consumers of received datagrams. The link asks for them at the
// moment it dispatches a datagram; nullptr means the window is not open
// and the datagram is dropped.
class TBitReceiver {
public:
    // value is the received decimal digit 0..9; only its lowest bit counts.
    virtual void ReceiveBit(int value) = 0;

protected:
    ~TBitReceiver() = default;
};

class TChatReceiver {
public:
    // message: the cipher text as it travelled.
    virtual void ReceiveChat(std::string_view message) = 0;

protected:
    ~TChatReceiver() = default;
};

// Implemented by the main window over its window registry.
class TDatagramReceivers {
public:
    virtual TBitReceiver* BitReceiver() = 0;
    virtual TChatReceiver* ChatReceiver() = 0;

protected:
    ~TDatagramReceivers() = default;
};
