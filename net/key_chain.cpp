#include "net/key_chain.h"

#include <cstring>
#include <sodium.h>

namespace {

constexpr unsigned char kChainMagic[] = { kChainMarker, 'T', '2' };

void PutNumber(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint64_t NumberAt(std::string_view bytes, std::size_t at, int size)
{
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= std::uint64_t { static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]) } << (8 * i);
    return value;
}

template <std::size_t N>
void CopyAt(std::string_view bytes, std::size_t at, std::array<std::uint8_t, N>& out)
{
    std::memcpy(out.data(), bytes.data() + at, N);
}

template <std::size_t N>
void Put(std::string& out, const std::array<std::uint8_t, N>& bytes)
{
    out.append(reinterpret_cast<const char*>(bytes.data()), N);
}

// SipHash-2-4 with a 128-bit tag (libsodium's siphashx24) under the first
// half of the interval's key: a MAC made for short messages, some five
// times cheaper than keyed BLAKE2b on a bit's datagram, and made and
// checked for every one. A forger has until the key is disclosed, a few
// intervals, to guess a 128-bit tag.
static_assert(kChainMacSize == crypto_shorthash_siphashx24_BYTES);
static_assert(sizeof(TChainKey) >= crypto_shorthash_siphashx24_KEYBYTES);

std::array<std::uint8_t, kChainMacSize> Mac(std::string_view covered, const TChainKey& key)
{
    std::array<std::uint8_t, kChainMacSize> mac;
    crypto_shorthash_siphashx24(
        mac.data(), reinterpret_cast<const unsigned char*>(covered.data()), covered.size(), key.data());
    return mac;
}

} // namespace

TChainKey ChainStep(const TChainKey& key)
{
    TChainKey next;
    crypto_generichash(next.data(), next.size(), key.data(), key.size(), nullptr, 0);
    return next;
}

TChainKey ChainKeyBack(TChainKey key, std::uint32_t from, std::uint32_t to)
{
    for (std::uint32_t i = from; i > to; --i)
        key = ChainStep(key);
    return key;
}

std::optional<TChainTrailer> ChainTrailerOf(std::string_view datagram)
{
    if (datagram.size() < kChainTrailerSize)
        return std::nullopt;
    const std::size_t at = datagram.size() - kChainTrailerSize;
    if (std::memcmp(datagram.data() + at, kChainMagic, sizeof kChainMagic) != 0)
        return std::nullopt;
    TChainTrailer trailer;
    CopyAt(datagram, at + 3, trailer.Chain);
    trailer.Interval = static_cast<std::uint32_t>(NumberAt(datagram, at + 11, 4));
    trailer.Sequence = NumberAt(datagram, at + 15, 8);
    trailer.Plain = datagram.substr(0, at);
    return trailer;
}

std::string WithChainTrailer(
    std::string_view plain, const TChainId& chain, std::uint32_t interval, std::uint64_t sequence, const TChainKey& key)
{
    std::string out;
    out.reserve(plain.size() + kChainTrailerSize);
    out.append(plain);
    out.append(reinterpret_cast<const char*>(kChainMagic), sizeof kChainMagic);
    Put(out, chain);
    PutNumber(out, interval, 4);
    PutNumber(out, sequence, 8);
    Put(out, Mac(out, key));
    return out;
}

bool ChainMacHolds(std::string_view datagram, const TChainKey& key)
{
    if (datagram.size() < kChainTrailerSize)
        return false;
    const std::size_t macAt = datagram.size() - kChainMacSize;
    const auto mac = Mac(datagram.substr(0, macAt), key);
    return sodium_memcmp(mac.data(), datagram.data() + macAt, mac.size()) == 0;
}

std::string DisclosureDatagram(const TDisclosure& disclosure)
{
    std::string out = "kD";
    Put(out, disclosure.Chain);
    PutNumber(out, disclosure.Interval, 4);
    Put(out, disclosure.Key);
    return out;
}

std::optional<TDisclosure> DisclosureOf(std::string_view datagram)
{
    if (datagram.size() != kDisclosureSize || datagram.substr(0, 2) != "kD")
        return std::nullopt;
    TDisclosure disclosure;
    CopyAt(datagram, 2, disclosure.Chain);
    disclosure.Interval = static_cast<std::uint32_t>(NumberAt(datagram, 10, 4));
    CopyAt(datagram, 14, disclosure.Key);
    return disclosure;
}

std::string AnchorBody(const TAnchor& anchor)
{
    std::string out = "kA";
    Put(out, anchor.Chain);
    PutNumber(out, anchor.IntervalMicroseconds, 4);
    PutNumber(out, anchor.Lag, 1);
    PutNumber(out, anchor.Interval, 4);
    Put(out, anchor.Key);
    PutNumber(out, static_cast<std::uint64_t>(anchor.SenderMicroseconds), 8);
    PutNumber(out, anchor.Sequence, 8);
    return out;
}

std::optional<TAnchor> AnchorOf(std::string_view datagram)
{
    if (datagram.size() != kAnchorSize || datagram.substr(0, 2) != "kA")
        return std::nullopt;
    TAnchor anchor;
    CopyAt(datagram, 2, anchor.Chain);
    anchor.IntervalMicroseconds = static_cast<std::uint32_t>(NumberAt(datagram, 10, 4));
    anchor.Lag = static_cast<std::uint32_t>(NumberAt(datagram, 14, 1));
    anchor.Interval = static_cast<std::uint32_t>(NumberAt(datagram, 15, 4));
    CopyAt(datagram, 19, anchor.Key);
    anchor.SenderMicroseconds = static_cast<std::int64_t>(NumberAt(datagram, 51, 8));
    anchor.Sequence = NumberAt(datagram, 59, 8);
    anchor.Signed = datagram.substr(0, kAnchorBodySize);
    CopyAt(datagram, kAnchorBodySize, anchor.Signature);
    return anchor;
}

TKeyChain::TKeyChain()
{
    randombytes_buf(m_id.data(), m_id.size());
    m_checkpoints.resize(kChainLength / kSpan + 1);
    TChainKey key;
    randombytes_buf(key.data(), key.size());
    for (std::uint32_t i = kChainLength;; --i) {
        if (i % kSpan == 0)
            m_checkpoints[i / kSpan] = key;
        if (i == 0)
            break;
        key = ChainStep(key);
    }
    sodium_memzero(key.data(), key.size());
}

TKeyChain::~TKeyChain()
{
    sodium_memzero(m_checkpoints.data(), m_checkpoints.size() * sizeof(TChainKey));
    for (TSegment& segment : m_segments)
        sodium_memzero(segment.Keys.data(), segment.Keys.size() * sizeof(TChainKey));
}

const TChainKey& TKeyChain::Key(std::uint32_t i)
{
    const std::uint32_t index = i / kSpan;
    for (int s : { m_newer, 1 - m_newer }) {
        if (m_segments[s].Index == index) {
            m_newer = s;
            return m_segments[s].Keys[i % kSpan];
        }
    }
    m_newer = 1 - m_newer;
    TSegment& segment = m_segments[m_newer];
    segment.Keys.resize(kSpan);
    TChainKey key = m_checkpoints[index + 1];
    for (std::uint32_t k = kSpan; k-- > 0;) {
        key = ChainStep(key);
        segment.Keys[k] = key;
    }
    segment.Index = index;
    return segment.Keys[i % kSpan];
}
