#pragma once

#include "net/datagram_receivers.h"

#include <functional>
#include <string>
#include <vector>

// Stands in for the descrambler and chat windows: records what the link
// hands them. Either window can be "closed"; OnBit runs inside a bit
// dispatch, as a window's own work would.
class TRecordingReceivers final : public TDatagramReceivers, public TBitReceiver, public TChatReceiver {
public:
    bool BitOpen = true;
    bool ChatOpen = true;
    std::vector<int> Bits;
    std::vector<std::string> Chats;
    std::function<void(int)> OnBit;

    TBitReceiver* BitReceiver() override { return BitOpen ? this : nullptr; }
    TChatReceiver* ChatReceiver() override { return ChatOpen ? this : nullptr; }

    void ReceiveBit(int value) override
    {
        Bits.push_back(value);
        if (OnBit)
            OnBit(value);
    }
    void ReceiveChat(std::string_view message) override { Chats.emplace_back(message); }
};
