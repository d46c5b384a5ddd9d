#pragma once

#include "core/channel_faults.h"
#include "net/received_bits.h"
#include "net/datagram_receivers.h"

// Sees the bits of the scrambler stream at this copy's end of the line:
// each bit as the send stage lets it go, and each well-formed bit datagram
// the link dispatches. Called on the user-interface thread, from inside
// sending and dispatching: it must be quick and must not let the user
// interface run.
class TBitWatcher {
public:
    virtual void BitSent(const TChannelBit& bit) = 0;
    // value: the received digit 0..9; only its lowest bit counts.
    virtual void BitReceived(int value) = 0;

protected:
    ~TBitWatcher() = default;
};

// The stage between SendBit and the socket: the channel faults decide
// whether a bit datagram leaves once, not at all, twice or with the other
// value. With no fault set every bit leaves exactly once, unchanged. As a
// bit receiver it tells its watcher of every bit dispatched.
class TBitSendStage final : public TBitReceiver {
public:
    TChannelFaults& Faults() { return m_faults; }
    // The bits of the bit datagrams this copy received, the latest kept.
    const TReceivedBits& Received() const { return m_received; }

    // One watcher at a time; nullptr for none.
    void SetWatcher(TBitWatcher* watcher) { m_watcher = watcher; }
    TBitWatcher* Watcher() const { return m_watcher; }

    // Calls send(bit as it leaves) once per datagram that leaves for bit.
    // The watcher hears of the bit first, so it sees it even when the send
    // then fails.
    template <typename TSend> void Pass(int bit, TSend&& send)
    {
        const TChannelBit out = m_faults.Apply(bit);
        if (m_watcher)
            m_watcher->BitSent(out);
        for (int i = 0; i < out.Copies; ++i)
            send(out.Bit);
    }

    void ReceiveBit(int value) override
    {
        m_received.Push(value);
        if (m_watcher)
            m_watcher->BitReceived(value);
    }

private:
    TChannelFaults m_faults;
    TReceivedBits m_received;
    TBitWatcher* m_watcher = nullptr;
};
