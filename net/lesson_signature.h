#pragma once

#include "net/datagram_tap.h"
#include "net/key_chain.h"
#include "net/lesson_key.h"

#include <bitset>
#include <chrono>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TSequenceStore;

// Signed lessons. A datagram of the lesson's stream carries the chained
// trailer (key_chain.h): a cheap MAC, checked once its key is disclosed.
// A datagram sent elsewhere (a result to the teacher) carries the single
// trailer: a marker byte, an 8-byte sequence number (low byte first) and
// the Ed25519 signature of the sequence number and the plain datagram,
// which is also what copies before the chains sent, and is still read.
// Copies without keys read the plain part of either as always: they ignore
// what follows a bit's digit and a chat message, and drop the chain's own
// datagrams.

constexpr unsigned char kSignatureMarker = 0xA7;
constexpr std::size_t kSignatureTrailerSize = 1 + 8 + 64;

using TSigningClock = std::chrono::steady_clock;

// Signs what this copy sends. The sequence numbers follow the clock's
// microseconds and, with a store, never fall back below what the store
// holds, so that a teacher who restarts the program goes on above the
// numbers the class has already seen.
class TLessonSigner final {
public:
    explicit TLessonSigner(const TKeySeed& seed, std::shared_ptr<TSequenceStore> store = {});
    ~TLessonSigner();
    TLessonSigner(const TLessonSigner&) = delete;
    TLessonSigner& operator=(const TLessonSigner&) = delete;

    // datagram followed by its single trailer.
    std::string Signed(std::string_view datagram);
    // Returns once the first chain is made, at once after that. Its first
    // datagram's time is to be read after it: a chain still in the making
    // would send datagrams whose keys are due by the time they leave.
    void AwaitChain();
    // Appends to out the chain's own datagrams due by now (its anchor
    // first when the chain starts), then datagram with its chained trailer.
    void Chained(std::string_view datagram, TSigningClock::time_point now, std::vector<std::string>& out);
    // Appends the chain's datagrams due by now: the keys whose time has
    // come, a key every few intervals while nothing is sent, the anchor
    // once a second.
    void Due(TSigningClock::time_point now, std::vector<std::string>& out);
    // When Due has something to send next; nothing before the first
    // chained datagram.
    std::optional<TSigningClock::time_point> NextDue() const;

    const TPublicKey& PublicKey() const { return m_publicKey; }

private:
    struct TSendChain {
        std::unique_ptr<TKeyChain> Keys;
        TSigningClock::time_point Start;
        std::uint32_t Disclosed = 0; // the last key sent (0: the commitment)
        std::uint32_t LastData = 0; // the last interval a datagram was sent in
    };

    // The clock's microseconds, from now when given (read once for a
    // frame's datagrams) or from the clock.
    std::uint64_t NextSequence(std::optional<TSigningClock::time_point> now = std::nullopt);
    static std::uint32_t IntervalAt(const TSendChain& chain, TSigningClock::time_point now);
    static TSigningClock::time_point IntervalTime(const TSendChain& chain, std::uint64_t interval);
    std::string Anchor(TSendChain& chain, std::uint32_t interval, TSigningClock::time_point now);
    void SendChained(std::string_view datagram, TSigningClock::time_point now, std::vector<std::string>& out);
    void Rollover(TSigningClock::time_point now, std::vector<std::string>& out);
    static void DiscloseDue(
        TSendChain& chain, TSigningClock::time_point now, bool heartbeat, std::vector<std::string>& out);

    TPublicKey m_publicKey {};
    std::uint8_t m_secretKey[64] {};
    std::shared_ptr<TSequenceStore> m_store;
    std::uint64_t m_last = 0;
    std::uint64_t m_reserved = 0; // the store's limit
    // The wall clock's microseconds at a moment of the steady clock, for
    // sequence numbers that follow the wall clock without reading it for
    // every datagram.
    std::uint64_t m_wallBase = 0;
    TSigningClock::time_point m_steadyBase;
    std::future<std::unique_ptr<TKeyChain>> m_firstKeys; // made from the start, used at the first datagram
    std::optional<TSendChain> m_current;
    std::optional<TSendChain> m_old; // keys still to send after the next chain took over
    std::optional<TSendChain> m_next; // announced, takes over at its start
    std::future<std::unique_ptr<TKeyChain>> m_nextKeys; // made beside the sending
    TSigningClock::time_point m_lastAnchor;
    TSigningClock::time_point m_lastAnnounce;
};

enum class TSignatureVerdict {
    Accepted,
    Unsigned,
    BadSignature, // signed, but by no trusted key, or altered, or of no known chain
    Replayed, // a sequence number already taken
    TooOld, // behind the last 1,024 sequence numbers, or taken before a restart
    Late, // its key was disclosed before it arrived: anyone could have made it
    Overflow, // more datagrams wait for their keys than are kept
};

// A datagram as the receive thread got it.
struct TSignedDatagram {
    std::string_view Bytes;
    TEndpoint From;
    TEndpoint To;
};

// Hears what becomes of the datagrams the verifier checks: taken (plain is
// the datagram without its trailer), refused, or the chain's own datagram.
class TVerdictSink {
public:
    virtual void Taken(const TSignedDatagram& datagram, std::string_view plain) = 0;
    virtual void Refused(const TSignedDatagram& datagram, TSignatureVerdict why) = 0;
    virtual void ChainDatagram(const TSignedDatagram& datagram) = 0;

protected:
    ~TVerdictSink() = default;
};

// Checks received datagrams against the trusted keys, keeping for each key
// which of its last 1,024 sequence numbers have been taken (the sliding
// window of IPsec and WireGuard) and, with a store, every number taken
// before a restart, so that a datagram recorded and sent again is refused.
// A chained datagram waits until its key is disclosed, at most
// kMostHeld of them at once; a signed anchor of a new chain is checked at
// most kAnchorChecksPerSecond times a second, so that no flood buys
// signature checks. Used by one thread at a time.
class TLessonVerifier final {
public:
    static constexpr std::uint64_t kWindow = 1024;
    static constexpr std::size_t kMostHeld = 65536;
    static constexpr int kAnchorChecksPerSecond = 200;

    explicit TLessonVerifier(std::vector<TPublicKey> keys, std::shared_ptr<TSequenceStore> store = {});
    ~TLessonVerifier();
    TLessonVerifier(const TLessonVerifier&) = delete;
    TLessonVerifier& operator=(const TLessonVerifier&) = delete;

    // Tells sink what becomes of datagram now, or (when it waits for its
    // key) once a later datagram decides it; datagrams held before that
    // this one releases are told during the call, in the order sent.
    void Check(const TSignedDatagram& datagram, TSigningClock::time_point now, TVerdictSink& sink);

    // How many datagrams wait for their keys.
    std::size_t Held() const;

private:
    struct THeld {
        std::string Bytes;
        TEndpoint From;
        TEndpoint To;
        std::int64_t Arrived = 0; // when it came, on our clock
    };
    struct TChain {
        TChainId Id {};
        std::uint32_t IntervalMicroseconds = 0;
        std::uint32_t Lag = 0;
        std::uint32_t Known = 0; // the latest interval whose key is known
        TChainKey KnownKey {};
        std::int64_t Offset = 0; // the sender's chain time less ours, at least
        std::uint64_t AnchorSequence = 0;
        std::map<std::uint32_t, std::vector<THeld>> Held;
    };
    struct TKeyWindow {
        TPublicKey Key;
        std::uint64_t Floor = 0; // every number up to it taken before
        std::uint64_t Top = 0; // highest sequence number taken; 0: none yet
        std::bitset<kWindow> Taken; // bit s % kWindow for s in (Top - kWindow, Top]
        std::uint64_t Reserved = 0; // the store's limit
        bool Chained = false; // its single signatures are refused
        std::vector<TChain> Chains; // the newest last; two while one takes over from the other
    };

    static TSignatureVerdict WindowVerdict(const TKeyWindow& window, std::uint64_t sequence);
    void Take(TKeyWindow& window, std::uint64_t sequence);
    void CheckSingle(const TSignedDatagram& datagram, TVerdictSink& sink);
    void CheckChained(const TSignedDatagram& datagram, const TChainTrailer& trailer, std::int64_t now,
        TVerdictSink& sink);
    bool TakeDisclosure(
        TKeyWindow& window, TChain& chain, const TDisclosure& disclosure, std::int64_t now, TVerdictSink& sink);
    // vouchedBy: the key under whose chain the anchor came, which needs no
    // signature check.
    void TakeAnchor(const TSignedDatagram& datagram, const TAnchor& anchor, std::int64_t now, TVerdictSink& sink,
        TKeyWindow* vouchedBy = nullptr);
    void Release(TKeyWindow& window, TChain& chain, std::uint32_t upTo, TVerdictSink& sink);
    std::pair<TKeyWindow*, TChain*> FindChain(const TChainId& id);
    void Abandon(TChain& chain, TVerdictSink& sink);
    void DropStale(std::int64_t now, TVerdictSink& sink);
    bool AnchorCheckAllowed(std::int64_t now);
    void MarkChained(TKeyWindow& window);

    std::vector<TKeyWindow> m_windows;
    std::shared_ptr<TSequenceStore> m_store;
    std::size_t m_held = 0;
    std::int64_t m_anchorBudgetSince = 0;
    int m_anchorChecks = 0;
};
