#include "net/receive_filter.h"

#include "net/datagram_taps.h"
#include "net/lesson_signature.h"
#include "net/peer_resolver.h"

TReceiveFilter::TReceiveFilter(TPeerResolver& resolver, TDatagramTaps& taps)
    : m_resolver(resolver)
    , m_taps(taps)
{
}

TReceiveFilter::~TReceiveFilter() = default;

void TReceiveFilter::Configure(std::vector<TLocalNetwork> networks, std::unique_ptr<TLessonVerifier> verifier)
{
    m_networks = std::move(networks);
    m_verifier = std::move(verifier);
}

namespace {

TRefusalReason RefusalOf(TSignatureVerdict verdict)
{
    switch (verdict) {
    case TSignatureVerdict::Accepted:
    case TSignatureVerdict::BadSignature:
        return TRefusalReason::BadSignature;
    case TSignatureVerdict::Unsigned:
        return TRefusalReason::Unsigned;
    case TSignatureVerdict::Replayed:
        return TRefusalReason::Replayed;
    case TSignatureVerdict::TooOld:
        return TRefusalReason::TooOld;
    case TSignatureVerdict::Late:
        return TRefusalReason::Late;
    case TSignatureVerdict::Overflow:
        return TRefusalReason::Overflow;
    }
    return TRefusalReason::BadSignature;
}

} // namespace

// What the signature check makes of the datagram passing now and of those
// it releases: the taps see each with its verdict as it is decided.
class TReceiveFilter::TVerdicts final : public TVerdictSink {
public:
    TVerdicts(TReceiveFilter& filter, std::string_view current, const TReleased& released)
        : m_filter(filter)
        , m_current(current)
        , m_released(released)
    {
    }

    std::optional<std::string_view> Plain; // of the datagram passing now

    void Taken(const TSignedDatagram& datagram, std::string_view plain) override
    {
        m_filter.m_taps.Received(datagram.From, datagram.To, datagram.Bytes, true);
        if (datagram.Bytes.data() == m_current.data()) {
            m_filter.m_lastWasRefused.store(false);
            Plain = plain;
        } else if (m_released) {
            m_released(plain, datagram.From);
        }
    }
    void Refused(const TSignedDatagram& datagram, TSignatureVerdict why) override
    {
        m_filter.m_taps.Received(datagram.From, datagram.To, datagram.Bytes, false);
        m_filter.Refuse(datagram.From.Address, RefusalOf(why));
    }
    void ChainDatagram(const TSignedDatagram& datagram) override
    {
        m_filter.m_taps.Received(datagram.From, datagram.To, datagram.Bytes, true);
    }

private:
    TReceiveFilter& m_filter;
    std::string_view m_current;
    const TReleased& m_released;
};

std::optional<std::string_view> TReceiveFilter::Pass(
    TEndpoint from, TEndpoint to, std::string_view datagram, const TReleased& released)
{
    // This copy's own datagrams pass without either check.
    const bool own = Own(from);
    if (!own && !SenderAccepted(m_resolver.Peer(), from.Address, m_networks)) {
        m_taps.Received(from, to, datagram, false);
        Refuse(from.Address, TRefusalReason::Sender);
        m_resolver.RefreshInBackground();
        return std::nullopt;
    }
    // Results carry their students' own signatures, which the class checks.
    if (!m_verifier || own || datagram.starts_with('r')) {
        m_taps.Received(from, to, datagram, true);
        m_lastWasRefused.store(false);
        return datagram;
    }
    TVerdicts verdicts(*this, datagram, released);
    m_verifier->Check({ datagram, from, to }, TSigningClock::now(), verdicts);
    return verdicts.Plain;
}

bool TReceiveFilter::Own(TEndpoint from) const
{
    const std::uint16_t port = m_ownPort.load();
    if (port == 0 || from.Port != port)
        return false;
    if ((from.Address >> 24) == 127)
        return true;
    for (const TLocalNetwork& network : m_networks)
        if (network.Address == from.Address)
            return true;
    return false;
}

std::optional<TIPv4> TReceiveFilter::LastRefusedSender() const
{
    const std::uint64_t sender = m_lastRefused.load();
    if (sender == kNone)
        return std::nullopt;
    return static_cast<TIPv4>(sender);
}

void TReceiveFilter::Refuse(TIPv4 sender, TRefusalReason reason)
{
    m_lastRefused.store(sender);
    m_lastReason.store(reason);
    m_lastWasRefused.store(true);
    m_sources.Count(sender);
    if (reason != TRefusalReason::Sender)
        m_signatureRefused.fetch_add(1);
    m_refused.fetch_add(1);
}
