#pragma once

#include "net/datagram_receivers.h"
#include "net/netlink.h"

#include <functional>
#include <string>
#include <vector>

// Stands in for the descrambler and chat windows: registers with a link
// (and must go before it) and records what the link hands them. Either
// window can be "closed"; OnBit runs inside a bit dispatch, as a window's
// own work would.
class TRecordingReceivers final : public TBitReceiver, public TChatReceiver {
public:
    explicit TRecordingReceivers(TNetLink& link)
        : m_bits(link.Receivers().Add<TBitReceiver>(*this))
        , m_chats(link.Receivers().Add<TChatReceiver>(*this))
    {
    }

    bool BitOpen = true;
    bool ChatOpen = true;
    std::vector<int> Bits;
    std::vector<std::string> Chats;
    std::function<void(int)> OnBit;

    void ReceiveBit(int value) override
    {
        if (!BitOpen)
            return;
        Bits.push_back(value);
        if (OnBit)
            OnBit(value);
    }
    void ReceiveChat(std::string_view message) override
    {
        if (ChatOpen)
            Chats.emplace_back(message);
    }

private:
    TDatagramReceivers::TRegistration m_bits;
    TDatagramReceivers::TRegistration m_chats;
};
