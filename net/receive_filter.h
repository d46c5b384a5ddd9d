#pragma once

#include "net/datagram_tap.h"
#include "net/host_address.h"
#include "net/refusal_tally.h"
#include "net/sender_check.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class TDatagramTaps;
class TLessonVerifier;
class TPeerResolver;

// Why a received datagram was refused: its sender, or (with trusted keys)
// its signature.
enum class TRefusalReason { Sender, Unsigned, BadSignature, Replayed, TooOld, Late, Overflow };

// What the receive thread does with each datagram read before it may be
// queued: the sender check (only datagrams from the address Host resolves
// to, see SenderAccepted), then, with trusted keys, the signature check,
// which strips the signature's trailer; the taps see every datagram with
// the verdict. Counts what it refuses and why. This copy's own datagrams
// (from its sending port at one of its addresses) pass both: a student
// sending to himself in a signed lesson has no key to sign with. Results
// pass the trusted keys' check: the class checks them by the students'
// own keys.
class TReceiveFilter final {
public:
    TReceiveFilter(TPeerResolver& resolver, TDatagramTaps& taps);
    ~TReceiveFilter();
    TReceiveFilter(const TReceiveFilter&) = delete;
    TReceiveFilter& operator=(const TReceiveFilter&) = delete;

    // Only while no datagram passes (the service stopped): the networks
    // whose senders a group takes, and the trusted keys' checker (null:
    // unsigned datagrams are taken).
    void Configure(std::vector<TLocalNetwork> networks, std::unique_ptr<TLessonVerifier> verifier);

    // Datagrams taken later than they came: a signed lesson's, once their
    // key is disclosed.
    using TReleased = std::function<void(std::string_view plain, TEndpoint from)>;

    // On the receive thread: the datagram as its receivers get it, or
    // nothing when it is refused or waits for its key. Datagrams that came
    // before and this one releases go to released first, in the order
    // sent. A refused sender also has Host looked up again in the
    // background.
    std::optional<std::string_view> Pass(
        TEndpoint from, TEndpoint to, std::string_view datagram, const TReleased& released = {});

    // Any thread: the port this copy sends from (0: none yet).
    void SetOwnPort(std::uint16_t port) { m_ownPort.store(port); }

    // Any thread. Datagrams refused, and of them for their signature.
    std::uint64_t Refused() const { return m_refused.load(); }
    std::uint64_t SignatureRefused() const { return m_signatureRefused.load(); }
    // The sender of the last refused datagram (nothing before the first),
    // whether the last datagram seen was refused, and why the last refused
    // one was.
    std::optional<TIPv4> LastRefusedSender() const;
    bool LastRefused() const { return m_lastWasRefused.load(); }
    TRefusalReason LastReason() const { return m_lastReason.load(); }
    // The senders of the most refused datagrams, most first.
    std::vector<TRefusalSource> BusiestRefused(std::size_t most) const { return m_sources.Busiest(most); }

private:
    class TVerdicts;
    void Refuse(TIPv4 sender, TRefusalReason reason);
    bool Own(TEndpoint from) const;

    static constexpr std::uint64_t kNone = ~std::uint64_t { 0 };

    TPeerResolver& m_resolver;
    TDatagramTaps& m_taps;
    std::vector<TLocalNetwork> m_networks;
    std::unique_ptr<TLessonVerifier> m_verifier;
    std::atomic<std::uint16_t> m_ownPort { 0 };
    std::atomic<std::uint64_t> m_refused { 0 };
    std::atomic<std::uint64_t> m_signatureRefused { 0 };
    std::atomic<std::uint64_t> m_lastRefused { kNone };
    std::atomic<bool> m_lastWasRefused { false };
    std::atomic<TRefusalReason> m_lastReason { TRefusalReason::Sender };
    TRefusalTally m_sources;
};
