#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Chained signing of a lesson, after TESLA (RFC 4082): the teacher's copy
// makes a one-way chain of keys, K[i] = F(K[i + 1]) with F unkeyed
// BLAKE2b, and gives interval i of its time (kIntervalMicroseconds long,
// counted from the chain's start) the key K[i]. Every datagram sent in
// interval i carries a MAC under K[i] (SipHash-2-4 with a 128-bit tag,
// keyed with K[i]'s first half); K[i] itself is sent kDisclosureLag
// intervals later. A receiver keeps a datagram only while its key cannot
// have been sent yet, and takes it once the key comes and checks: a
// disclosed key is checked by hashing it down to one known before, and
// the chain's start is tied to the teacher's Ed25519 key by one signed
// anchor (sent again every second for copies that join late). So a forged
// datagram costs its receiver one MAC, not a signature check.
//
// On the wire, after the plain datagram (which copies without keys read
// as always), the chained trailer: kChainMarker, "T2", the chain's id
// (8 bytes), the interval (4), the sequence number (8) and the MAC (16);
// the numbers low byte first. The chain's own datagrams start with "k",
// which copies without keys drop: a disclosure "kD", the chain's id, the
// interval and its key; an anchor "kA", the chain's id, the interval
// length in microseconds (4), the disclosure lag (1), an interval m (4)
// and K[m] (a key already disclosed, or the chain's commitment K[0]), the
// sender's time since the chain's start in microseconds (8), the sequence
// number it was signed at (8) and the Ed25519 signature of all before it.

using TChainKey = std::array<std::uint8_t, 32>;
using TChainId = std::array<std::uint8_t, 8>;

constexpr std::uint32_t kIntervalMicroseconds = 5000;
constexpr std::uint32_t kDisclosureLag = 5;
// A chain lasts this many intervals (about 22 minutes), then the next one
// takes over, its anchor sent under the old one's MAC during the old one's
// last kAnnounceIntervals, so that no receiver needs a signature check then.
constexpr std::uint32_t kChainLength = 1u << 18;
constexpr std::uint32_t kAnnounceIntervals = 400;

constexpr unsigned char kChainMarker = 0xA8;
constexpr std::size_t kChainMacSize = 16;
constexpr std::size_t kChainTrailerSize = 3 + 8 + 4 + 8 + kChainMacSize;
constexpr std::size_t kDisclosureSize = 2 + 8 + 4 + 32;
constexpr std::size_t kAnchorBodySize = 2 + 8 + 4 + 1 + 4 + 32 + 8 + 8;
constexpr std::size_t kAnchorSize = kAnchorBodySize + 64;

TChainKey ChainStep(const TChainKey& key); // F
// The key of interval i from that of a later interval j (j >= i).
TChainKey ChainKeyBack(TChainKey key, std::uint32_t from, std::uint32_t to);

struct TChainTrailer {
    TChainId Chain {};
    std::uint32_t Interval = 0;
    std::uint64_t Sequence = 0;
    std::string_view Plain; // the datagram before the trailer
};
// The trailer's fields when datagram ends with one.
std::optional<TChainTrailer> ChainTrailerOf(std::string_view datagram);
// plain followed by its chained trailer under key.
std::string WithChainTrailer(
    std::string_view plain, const TChainId& chain, std::uint32_t interval, std::uint64_t sequence, const TChainKey& key);
// Whether the trailer's MAC is that of key.
bool ChainMacHolds(std::string_view datagram, const TChainKey& key);

struct TDisclosure {
    TChainId Chain {};
    std::uint32_t Interval = 0;
    TChainKey Key {};
};
std::string DisclosureDatagram(const TDisclosure& disclosure);
std::optional<TDisclosure> DisclosureOf(std::string_view datagram);

struct TAnchor {
    TChainId Chain {};
    std::uint32_t IntervalMicroseconds = kIntervalMicroseconds;
    std::uint32_t Lag = kDisclosureLag;
    std::uint32_t Interval = 0; // of Key
    TChainKey Key {};
    std::int64_t SenderMicroseconds = 0; // since the chain's start
    std::uint64_t Sequence = 0;
    std::string_view Signed; // the bytes the signature covers
    std::array<std::uint8_t, 64> Signature {};
};
// The anchor's bytes without the signature (which follows them).
std::string AnchorBody(const TAnchor& anchor);
std::optional<TAnchor> AnchorOf(std::string_view datagram);

// The sender's chain: made from a random last key, kept as one key in 512
// (the rest hashed again a segment at a time when wanted): 32 KiB, made in
// about 50 ms.
class TKeyChain final {
public:
    TKeyChain();
    ~TKeyChain();
    TKeyChain(const TKeyChain&) = delete;
    TKeyChain& operator=(const TKeyChain&) = delete;

    const TChainId& Id() const { return m_id; }
    // i < kChainLength.
    const TChainKey& Key(std::uint32_t i);

private:
    static constexpr std::uint32_t kSpan = 512;
    struct TSegment {
        std::uint32_t Index = ~0u;
        std::vector<TChainKey> Keys;
    };

    TChainId m_id {};
    std::vector<TChainKey> m_checkpoints; // K[s * kSpan] for s = 0 .. kChainLength / kSpan
    // The two segments last used: the interval's and the one whose key is
    // disclosed may be neighbours.
    TSegment m_segments[2];
    int m_newer = 0;
};
