#include "net/lesson_signature.h"

#include "common/app_error.h"
#include "net/sequence_store.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <sodium.h>

namespace {

constexpr std::size_t kSequenceSize = 8;
// While nothing is sent, a key still leaves this often (in intervals), so
// that a receiver's last known key stays a few hashes behind the newest:
// a forged disclosure then costs it a few hashes, never a long walk.
constexpr std::uint32_t kHeartbeat = 4;
constexpr auto kAnchorEvery = std::chrono::seconds(1);
// A disclosure further ahead of the last known key than this is left for
// the next anchor, so that none costs more than this many hashes.
constexpr std::uint32_t kLongestWalk = 64;
// How far the sender's clock may be ahead of what its datagrams showed,
// in intervals: the network's and the sender's jitter.
constexpr std::int64_t kAheadIntervals = 4;
// A datagram whose key has not come this long after its time is given up.
constexpr std::int64_t kGiveUpMicroseconds = 1'000'000;

void InitSodium()
{
    if (sodium_init() < 0)
        throw TAppError(
            QCoreApplication::translate("LessonKey", "Не удалось запустить библиотеку libsodium."));
}

std::uint64_t ClockMicroseconds()
{
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch())
                                          .count());
}

std::int64_t Microseconds(TSigningClock::time_point at)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(at.time_since_epoch()).count();
}

// The signed message: the sequence number's 8 bytes, then the datagram.
std::string SignedMessage(const char* sequence, std::string_view datagram)
{
    std::string message;
    message.reserve(kSequenceSize + datagram.size());
    message.append(sequence, kSequenceSize).append(datagram);
    return message;
}

// When, in the sender's chain time, the key of interval i leaves.
std::int64_t DisclosureTime(std::uint32_t interval, std::uint32_t lag, std::uint32_t length)
{
    return (std::int64_t { interval } - 1 + lag) * length;
}

} // namespace

TLessonSigner::TLessonSigner(const TKeySeed& seed, std::shared_ptr<TSequenceStore> store)
    : m_store(std::move(store))
{
    InitSodium();
    crypto_sign_seed_keypair(m_publicKey.data(), m_secretKey, seed.data());
    if (m_store)
        m_last = m_reserved = m_store->SentLimit();
    // Made beside the caller from now on rather than at the first
    // datagram, whose time it would delay by some 50 ms.
    m_firstKeys = std::async(std::launch::async, [] { return std::make_unique<TKeyChain>(); });
    m_steadyBase = TSigningClock::now();
    m_wallBase = ClockMicroseconds();
}

TLessonSigner::~TLessonSigner()
{
    sodium_memzero(m_secretKey, sizeof m_secretKey);
    if (m_firstKeys.valid())
        m_firstKeys.wait();
    if (m_nextKeys.valid())
        m_nextKeys.wait();
}

std::uint64_t TLessonSigner::NextSequence(std::optional<TSigningClock::time_point> now)
{
    std::uint64_t clock = 0;
    if (now) {
        const auto since = std::chrono::duration_cast<std::chrono::microseconds>(*now - m_steadyBase).count();
        clock = m_wallBase + static_cast<std::uint64_t>(std::max<std::int64_t>(since, 0));
    } else {
        clock = ClockMicroseconds();
    }
    m_last = std::max(m_last + 1, clock);
    // Into the file before it is used, a block ahead.
    if (m_store && m_last > m_reserved) {
        m_reserved = m_last + TSequenceStore::kReserve;
        m_store->ReserveSent(m_reserved);
    }
    return m_last;
}

std::string TLessonSigner::Signed(std::string_view datagram)
{
    const std::uint64_t number = NextSequence();
    char sequence[kSequenceSize];
    for (std::size_t i = 0; i < kSequenceSize; ++i)
        sequence[i] = static_cast<char>((number >> (8 * i)) & 0xFF);
    const std::string message = SignedMessage(sequence, datagram);
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(message.data()),
        message.size(), m_secretKey);
    std::string out;
    out.reserve(datagram.size() + kSignatureTrailerSize);
    out.append(datagram);
    out += static_cast<char>(kSignatureMarker);
    out.append(sequence, kSequenceSize);
    out.append(reinterpret_cast<const char*>(signature), sizeof signature);
    return out;
}

std::uint32_t TLessonSigner::IntervalAt(const TSendChain& chain, TSigningClock::time_point now)
{
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(now - chain.Start).count();
    const std::int64_t interval = 1 + std::max<std::int64_t>(elapsed, 0) / kIntervalMicroseconds;
    return static_cast<std::uint32_t>(std::min<std::int64_t>(interval, kChainLength - 1));
}

TSigningClock::time_point TLessonSigner::IntervalTime(const TSendChain& chain, std::uint64_t interval)
{
    return chain.Start + std::chrono::microseconds(static_cast<std::int64_t>(interval - 1) * kIntervalMicroseconds);
}

std::string TLessonSigner::Anchor(TSendChain& chain, std::uint32_t interval, TSigningClock::time_point now)
{
    TAnchor anchor;
    anchor.Chain = chain.Keys->Id();
    anchor.Interval = interval;
    anchor.Key = chain.Keys->Key(interval);
    anchor.SenderMicroseconds = std::chrono::duration_cast<std::chrono::microseconds>(now - chain.Start).count();
    anchor.Sequence = NextSequence();
    std::string out = AnchorBody(anchor);
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(
        signature, nullptr, reinterpret_cast<const unsigned char*>(out.data()), out.size(), m_secretKey);
    out.append(reinterpret_cast<const char*>(signature), sizeof signature);
    return out;
}

void TLessonSigner::SendChained(std::string_view datagram, TSigningClock::time_point now, std::vector<std::string>& out)
{
    const std::uint32_t interval = IntervalAt(*m_current, now);
    out.push_back(WithChainTrailer(
        datagram, m_current->Keys->Id(), interval, NextSequence(now), m_current->Keys->Key(interval)));
    m_current->LastData = interval;
}

void TLessonSigner::AwaitChain()
{
    if (m_firstKeys.valid())
        m_firstKeys.wait();
}

void TLessonSigner::Chained(std::string_view datagram, TSigningClock::time_point now, std::vector<std::string>& out)
{
    if (!m_current) {
        m_current = TSendChain { m_firstKeys.get(), now };
        out.push_back(Anchor(*m_current, 0, now));
        m_lastAnchor = now;
    }
    Due(now, out);
    SendChained(datagram, now, out);
}

void TLessonSigner::Rollover(TSigningClock::time_point now, std::vector<std::string>& out)
{
    // The next chain is made on a thread of its own halfway through this
    // one, announced under this one's MAC near its end, and takes over at
    // its start; this one's last keys still leave at their time.
    constexpr std::uint32_t kSwitchAt = kChainLength - 2 * kDisclosureLag - 2;
    const std::uint32_t current = IntervalAt(*m_current, now);
    if (current >= kChainLength / 2 && !m_next && !m_nextKeys.valid())
        m_nextKeys = std::async(std::launch::async, [] { return std::make_unique<TKeyChain>(); });
    if (!m_next && m_nextKeys.valid() && current + kAnnounceIntervals >= kSwitchAt
        && (current + 1 >= kSwitchAt
            || m_nextKeys.wait_for(std::chrono::seconds(0)) == std::future_status::ready))
        m_next = TSendChain { m_nextKeys.get(), IntervalTime(*m_current, kSwitchAt) };
    if (m_next && current < kSwitchAt && now - m_lastAnnounce >= std::chrono::milliseconds(100)) {
        SendChained(Anchor(*m_next, 0, now), now, out);
        m_lastAnnounce = now;
    }
    if (m_next && current >= kSwitchAt) {
        m_old = std::move(m_current);
        m_current = std::move(m_next);
        m_next.reset();
        m_lastAnchor = now - kAnchorEvery;
    }
}

void TLessonSigner::DiscloseDue(
    TSendChain& chain, TSigningClock::time_point now, bool heartbeat, std::vector<std::string>& out)
{
    const std::uint32_t current = IntervalAt(chain, now);
    const std::uint32_t due = current > kDisclosureLag ? current - kDisclosureLag : 0;
    if (due > chain.Disclosed && (chain.LastData > chain.Disclosed || (heartbeat && due - chain.Disclosed >= kHeartbeat))) {
        out.push_back(DisclosureDatagram({ chain.Keys->Id(), due, chain.Keys->Key(due) }));
        chain.Disclosed = due;
    }
}

void TLessonSigner::Due(TSigningClock::time_point now, std::vector<std::string>& out)
{
    if (!m_current)
        return;
    Rollover(now, out);
    if (m_old) {
        DiscloseDue(*m_old, now, false, out);
        if (m_old->Disclosed >= m_old->LastData)
            m_old.reset();
    }
    if (now >= m_current->Start)
        DiscloseDue(*m_current, now, true, out);
    if (now - m_lastAnchor >= kAnchorEvery) {
        out.push_back(Anchor(*m_current, m_current->Disclosed, now));
        m_lastAnchor = now;
    }
}

std::optional<TSigningClock::time_point> TLessonSigner::NextDue() const
{
    if (!m_current)
        return std::nullopt;
    const auto nextDisclosure = [](const TSendChain& chain) {
        const std::uint64_t next = chain.LastData > chain.Disclosed ? std::uint64_t { chain.Disclosed } + 1
                                                                    : std::uint64_t { chain.Disclosed } + kHeartbeat;
        return IntervalTime(chain, next + kDisclosureLag);
    };
    TSigningClock::time_point due = std::min(nextDisclosure(*m_current), m_lastAnchor + kAnchorEvery);
    if (m_old)
        due = std::min(due, nextDisclosure(*m_old));
    return due;
}

TLessonVerifier::TLessonVerifier(std::vector<TPublicKey> keys, std::shared_ptr<TSequenceStore> store)
    : m_store(std::move(store))
{
    InitSodium();
    for (const TPublicKey& key : keys) {
        if (std::any_of(m_windows.begin(), m_windows.end(), [&](const TKeyWindow& w) { return w.Key == key; }))
            continue;
        TKeyWindow window { key, 0, 0, {}, 0, false, {} };
        if (m_store) {
            window.Floor = window.Reserved = m_store->TakenLimit(key);
            window.Chained = m_store->Chained(key);
        }
        m_windows.push_back(std::move(window));
    }
}

TLessonVerifier::~TLessonVerifier() = default;

std::size_t TLessonVerifier::Held() const
{
    return m_held;
}

TSignatureVerdict TLessonVerifier::WindowVerdict(const TKeyWindow& window, std::uint64_t sequence)
{
    if (sequence <= window.Floor)
        return TSignatureVerdict::TooOld;
    if (sequence > window.Top)
        return TSignatureVerdict::Accepted;
    if (window.Top - sequence >= kWindow)
        return TSignatureVerdict::TooOld;
    return window.Taken.test(sequence % kWindow) ? TSignatureVerdict::Replayed : TSignatureVerdict::Accepted;
}

void TLessonVerifier::Take(TKeyWindow& window, std::uint64_t sequence)
{
    // Into the file before it is taken, a block ahead: a restart then
    // refuses it even if the program ends the next moment.
    if (m_store && sequence > window.Reserved) {
        window.Reserved = sequence + TSequenceStore::kReserve;
        m_store->ReserveTaken(window.Key, window.Reserved);
    }
    if (sequence > window.Top) {
        // The numbers the window slides past are cleared for their turn.
        if (sequence - window.Top >= kWindow) {
            window.Taken.reset();
        } else {
            for (std::uint64_t s = window.Top + 1; s < sequence; ++s)
                window.Taken.reset(s % kWindow);
        }
        window.Top = sequence;
    }
    window.Taken.set(sequence % kWindow);
}

void TLessonVerifier::MarkChained(TKeyWindow& window)
{
    if (window.Chained)
        return;
    window.Chained = true;
    if (m_store)
        m_store->MarkChained(window.Key);
}

std::pair<TLessonVerifier::TKeyWindow*, TLessonVerifier::TChain*> TLessonVerifier::FindChain(const TChainId& id)
{
    for (TKeyWindow& window : m_windows)
        for (TChain& chain : window.Chains)
            if (chain.Id == id)
                return { &window, &chain };
    return { nullptr, nullptr };
}

void TLessonVerifier::Check(const TSignedDatagram& datagram, TSigningClock::time_point at, TVerdictSink& sink)
{
    const std::int64_t now = Microseconds(at);
    if (m_held != 0)
        DropStale(now, sink);
    const std::string_view bytes = datagram.Bytes;
    if (const std::optional<TChainTrailer> trailer = ChainTrailerOf(bytes)) {
        CheckChained(datagram, *trailer, now, sink);
    } else if (const std::optional<TDisclosure> disclosure = DisclosureOf(bytes)) {
        const auto [window, chain] = FindChain(disclosure->Chain);
        if (!chain)
            sink.Refused(datagram, TSignatureVerdict::BadSignature);
        else if (disclosure->Interval <= chain->Known || TakeDisclosure(*window, *chain, *disclosure, now, sink))
            sink.ChainDatagram(datagram);
        else
            sink.Refused(datagram, TSignatureVerdict::BadSignature);
    } else if (const std::optional<TAnchor> anchor = AnchorOf(bytes)) {
        TakeAnchor(datagram, *anchor, now, sink);
    } else {
        CheckSingle(datagram, sink);
    }
}

void TLessonVerifier::CheckSingle(const TSignedDatagram& datagram, TVerdictSink& sink)
{
    const std::string_view bytes = datagram.Bytes;
    if (bytes.size() < kSignatureTrailerSize
        || static_cast<unsigned char>(bytes[bytes.size() - kSignatureTrailerSize]) != kSignatureMarker) {
        sink.Refused(datagram, TSignatureVerdict::Unsigned);
        return;
    }
    const std::string_view body = bytes.substr(0, bytes.size() - kSignatureTrailerSize);
    const char* sequenceBytes = bytes.data() + body.size() + 1;
    const auto* signature = reinterpret_cast<const unsigned char*>(sequenceBytes + kSequenceSize);
    std::uint64_t sequence = 0;
    for (std::size_t i = 0; i < kSequenceSize; ++i)
        sequence |= std::uint64_t { static_cast<unsigned char>(sequenceBytes[i]) } << (8 * i);

    // The window is asked first: a replay costs no signature check; nor
    // does a single signature of a key that signs with chains, which only
    // a forger sends.
    TSignatureVerdict refused = TSignatureVerdict::BadSignature;
    bool anyOpen = false;
    std::string message;
    for (TKeyWindow& window : m_windows) {
        if (window.Chained)
            continue;
        const TSignatureVerdict verdict = WindowVerdict(window, sequence);
        if (verdict != TSignatureVerdict::Accepted) {
            refused = verdict;
            continue;
        }
        anyOpen = true;
        if (message.empty())
            message = SignedMessage(sequenceBytes, body);
        if (crypto_sign_verify_detached(signature, reinterpret_cast<const unsigned char*>(message.data()),
                message.size(), window.Key.data())
            == 0) {
            Take(window, sequence);
            sink.Taken(datagram, body);
            return;
        }
    }
    sink.Refused(datagram, anyOpen ? TSignatureVerdict::BadSignature : refused);
}

void TLessonVerifier::CheckChained(
    const TSignedDatagram& datagram, const TChainTrailer& trailer, std::int64_t now, TVerdictSink& sink)
{
    const auto [window, chain] = FindChain(trailer.Chain);
    if (!chain) {
        sink.Refused(datagram, TSignatureVerdict::BadSignature);
        return;
    }
    if (const TSignatureVerdict verdict = WindowVerdict(*window, trailer.Sequence);
        verdict != TSignatureVerdict::Accepted) {
        sink.Refused(datagram, verdict);
        return;
    }
    // Only while its key cannot have left the sender: once it has, anyone
    // who heard it could have made this datagram.
    const std::int64_t senderNow = now + chain->Offset;
    if (trailer.Interval <= chain->Known
        || senderNow >= DisclosureTime(trailer.Interval, chain->Lag, chain->IntervalMicroseconds)) {
        sink.Refused(datagram, TSignatureVerdict::Late);
        return;
    }
    if (std::int64_t { trailer.Interval } > senderNow / chain->IntervalMicroseconds + 1 + kAheadIntervals) {
        sink.Refused(datagram, TSignatureVerdict::BadSignature);
        return;
    }
    if (m_held >= kMostHeld) {
        sink.Refused(datagram, TSignatureVerdict::Overflow);
        return;
    }
    chain->Held[trailer.Interval].push_back({ std::string(datagram.Bytes), datagram.From, datagram.To, now });
    ++m_held;
}

bool TLessonVerifier::TakeDisclosure(
    TKeyWindow& window, TChain& chain, const TDisclosure& disclosure, std::int64_t now, TVerdictSink& sink)
{
    // Not before its time (by what the sender's datagrams showed of its
    // clock), and not so far ahead that checking it is a long walk.
    const std::int64_t senderNow = now + chain.Offset;
    const std::int64_t latestDue
        = senderNow / chain.IntervalMicroseconds + 1 - std::int64_t { chain.Lag } + kAheadIntervals;
    if (std::int64_t { disclosure.Interval } > latestDue || disclosure.Interval - chain.Known > kLongestWalk)
        return false;
    const TChainKey known = ChainKeyBack(disclosure.Key, disclosure.Interval, chain.Known);
    if (sodium_memcmp(known.data(), chain.KnownKey.data(), known.size()) != 0)
        return false;
    chain.Known = disclosure.Interval;
    chain.KnownKey = disclosure.Key;
    chain.Offset = std::max(chain.Offset,
        DisclosureTime(disclosure.Interval, chain.Lag, chain.IntervalMicroseconds) - now);
    Release(window, chain, disclosure.Interval, sink);
    return true;
}

void TLessonVerifier::Release(TKeyWindow& window, TChain& released, std::uint32_t upTo, TVerdictSink& sink)
{
    // An announcement among them adds a chain, which may move this one:
    // it is looked up again after each interval.
    const TChainId id = released.Id;
    for (TChain* chain = &released; chain && !chain->Held.empty() && chain->Held.begin()->first <= upTo;
         chain = FindChain(id).second) {
        const std::uint32_t interval = chain->Held.begin()->first;
        const std::vector<THeld> held = std::move(chain->Held.begin()->second);
        chain->Held.erase(chain->Held.begin());
        m_held -= held.size();
        const TChainKey key = ChainKeyBack(chain->KnownKey, chain->Known, interval);
        for (const THeld& h : held) {
            const TSignedDatagram datagram { h.Bytes, h.From, h.To };
            const std::optional<TChainTrailer> trailer = ChainTrailerOf(h.Bytes);
            if (!ChainMacHolds(h.Bytes, key)) {
                sink.Refused(datagram, TSignatureVerdict::BadSignature);
                continue;
            }
            if (const TSignatureVerdict verdict = WindowVerdict(window, trailer->Sequence);
                verdict != TSignatureVerdict::Accepted) {
                sink.Refused(datagram, verdict);
                continue;
            }
            Take(window, trailer->Sequence);
            // The next chain, announced under this one; its clock as it was
            // when the announcement came.
            if (const std::optional<TAnchor> anchor = AnchorOf(trailer->Plain)) {
                TakeAnchor(datagram, *anchor, h.Arrived, sink, &window);
                continue;
            }
            sink.Taken(datagram, trailer->Plain);
        }
    }
}

void TLessonVerifier::Abandon(TChain& chain, TVerdictSink& sink)
{
    for (auto& [interval, held] : chain.Held) {
        m_held -= held.size();
        for (const THeld& h : held)
            sink.Refused({ h.Bytes, h.From, h.To }, TSignatureVerdict::Late);
    }
    chain.Held.clear();
}

void TLessonVerifier::DropStale(std::int64_t now, TVerdictSink& sink)
{
    for (TKeyWindow& window : m_windows) {
        for (TChain& chain : window.Chains) {
            while (!chain.Held.empty()
                && now + chain.Offset
                    >= DisclosureTime(chain.Held.begin()->first, chain.Lag, chain.IntervalMicroseconds)
                        + kGiveUpMicroseconds) {
                const std::vector<THeld> held = std::move(chain.Held.begin()->second);
                chain.Held.erase(chain.Held.begin());
                m_held -= held.size();
                for (const THeld& h : held)
                    sink.Refused({ h.Bytes, h.From, h.To }, TSignatureVerdict::Late);
            }
        }
    }
}

bool TLessonVerifier::AnchorCheckAllowed(std::int64_t now)
{
    if (now - m_anchorBudgetSince >= 1'000'000) {
        m_anchorBudgetSince = now;
        m_anchorChecks = 0;
    }
    if (m_anchorChecks >= kAnchorChecksPerSecond)
        return false;
    ++m_anchorChecks;
    return true;
}

void TLessonVerifier::TakeAnchor(const TSignedDatagram& datagram, const TAnchor& anchor, std::int64_t now,
    TVerdictSink& sink, TKeyWindow* vouchedBy)
{
    // An anchor of a chain already known is one more disclosure, checked
    // by hashing; only one out of reach of that needs its signature.
    const auto [knownWindow, knownChain] = FindChain(anchor.Chain);
    if (knownChain
        && (anchor.Interval <= knownChain->Known
            || TakeDisclosure(*knownWindow, *knownChain, { anchor.Chain, anchor.Interval, anchor.Key }, now, sink))) {
        sink.ChainDatagram(datagram);
        return;
    }
    const bool sane = anchor.IntervalMicroseconds >= 1000 && anchor.IntervalMicroseconds <= 1'000'000
        && anchor.Lag >= 1 && anchor.Lag <= 100 && anchor.Interval < kChainLength;
    if (!sane || (!vouchedBy && !AnchorCheckAllowed(now))) {
        sink.Refused(datagram, TSignatureVerdict::BadSignature);
        return;
    }
    for (TKeyWindow& window : m_windows) {
        if ((knownWindow && knownWindow != &window) || (vouchedBy && vouchedBy != &window))
            continue;
        if (!vouchedBy
            && crypto_sign_verify_detached(anchor.Signature.data(),
                   reinterpret_cast<const unsigned char*>(anchor.Signed.data()), anchor.Signed.size(),
                   window.Key.data())
                != 0)
            continue;
        // A recorded anchor of an earlier lesson starts nothing. Its number
        // is not taken into the window: the datagrams it releases were
        // signed before it.
        if (anchor.Sequence <= window.Floor && !vouchedBy) {
            sink.Refused(datagram, TSignatureVerdict::TooOld);
            return;
        }
        if (!knownChain && !window.Chains.empty() && anchor.Sequence <= window.Chains.back().AnchorSequence) {
            sink.Refused(datagram, TSignatureVerdict::Replayed);
            return;
        }
        MarkChained(window);
        const std::int64_t offset = anchor.SenderMicroseconds - now;
        if (knownChain) {
            knownChain->Known = anchor.Interval;
            knownChain->KnownKey = anchor.Key;
            knownChain->Offset = std::max(knownChain->Offset, offset);
            knownChain->AnchorSequence = anchor.Sequence;
            Release(window, *knownChain, anchor.Interval, sink);
        } else {
            // Two chains at most: the one taking over and the one it
            // takes over from; what waited for an older one waits in vain.
            while (window.Chains.size() >= 2) {
                Abandon(window.Chains.front(), sink);
                window.Chains.erase(window.Chains.begin());
            }
            window.Chains.push_back(TChain { anchor.Chain, anchor.IntervalMicroseconds, anchor.Lag, anchor.Interval,
                anchor.Key, offset, anchor.Sequence, {} });
        }
        sink.ChainDatagram(datagram);
        return;
    }
    sink.Refused(datagram, TSignatureVerdict::BadSignature);
}
