#pragma once

#include "net/host_address.h"
#include "net/netlink.h"

#include <QString>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

// What the link looks like at one moment, as TNetLink reports it.
struct TLinkSnapshot {
    int ServicePort = 0; // 0: stopped
    std::optional<TIPv4> Peer; // what Host resolves to; nothing: not found
    std::uint64_t Accepted = 0;
    std::uint64_t Refused = 0;
    std::optional<TIPv4> LastRefusedSender;
    bool LastWasRefused = false; // the last datagram checked was refused
    TRefusalReason LastReason = TRefusalReason::Sender;
    std::uint64_t Lost = 0; // by the system or the queue (TNetLink::LostDatagrams)
    std::vector<TRefusalSource> BusiestRefused {}; // most first
};

// The texts of the status bar's link part. A refusal stays shown until
// the next accepted datagram or until ten seconds pass without another;
// its count starts with the first refusal shown. From kBulk refusals on it
// is a flood: shown, with its busiest senders, until ten seconds pass
// without a refusal, whatever is accepted meanwhile.
class TLinkStatus final {
public:
    using TClock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kRefusalShown { 10 };
    static constexpr std::uint64_t kBulk = 1000;

    void Update(const TLinkSnapshot& link, TClock::time_point now);

    QString ServiceText() const;
    QString PeerText() const;
    // Empty while no refusal is shown.
    QString RefusalText() const;
    // Empty until the first datagram is lost; from then on the count.
    QString LossText() const;
    // Whether the refusals shown are a flood, which the bar shows loudly.
    bool Bulk() const { return m_showing && m_bulk; }

private:
    TLinkSnapshot m_link;
    bool m_any = false;
    bool m_showing = false;
    bool m_bulk = false;
    std::uint64_t m_refusedBefore = 0; // count when the shown refusals began
    TClock::time_point m_lastRefusal;
};
