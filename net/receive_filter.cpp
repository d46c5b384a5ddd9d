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

std::optional<std::string_view> TReceiveFilter::Pass(TEndpoint from, TEndpoint to, std::string_view datagram)
{
    const bool own = Own(from);
    const bool senderAccepted = own || SenderAccepted(m_resolver.Peer(), from.Address, m_networks);
    std::optional<TRefusalReason> refusal;
    if (!senderAccepted)
        refusal = TRefusalReason::Sender;
    std::string_view plain = datagram;
    if (senderAccepted && m_verifier && !own)
        refusal = CheckAndStrip(datagram, plain);
    m_taps.Received(from, to, datagram, !refusal);
    if (refusal) {
        Refuse(from.Address, *refusal);
        if (!senderAccepted)
            m_resolver.RefreshInBackground();
        return std::nullopt;
    }
    m_lastWasRefused.store(false);
    return plain;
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

std::optional<TRefusalReason> TReceiveFilter::CheckAndStrip(std::string_view datagram, std::string_view& plain)
{
    switch (m_verifier->Check(datagram, plain)) {
    case TSignatureVerdict::Accepted:
        return std::nullopt;
    case TSignatureVerdict::Unsigned:
        return TRefusalReason::Unsigned;
    case TSignatureVerdict::BadSignature:
        return TRefusalReason::BadSignature;
    case TSignatureVerdict::Replayed:
        return TRefusalReason::Replayed;
    case TSignatureVerdict::TooOld:
        return TRefusalReason::TooOld;
    }
    return TRefusalReason::BadSignature;
}

void TReceiveFilter::Refuse(TIPv4 sender, TRefusalReason reason)
{
    m_lastRefused.store(sender);
    m_lastReason.store(reason);
    m_lastWasRefused.store(true);
    if (reason != TRefusalReason::Sender)
        m_signatureRefused.fetch_add(1);
    m_refused.fetch_add(1);
}
