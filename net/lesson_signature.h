#pragma once

#include "net/lesson_key.h"

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Signed lessons: a datagram signed by a teacher's key is the plain
// datagram followed by a trailer of a marker byte, an 8-byte sequence
// number (low byte first) and the Ed25519 signature of the sequence number
// and the plain datagram. Copies without keys read the plain part as
// always: they ignore what follows a bit's digit and a chat message.

constexpr unsigned char kSignatureMarker = 0xA7;
constexpr std::size_t kSignatureTrailerSize = 1 + 8 + 64;

// Signs what this copy sends. The sequence numbers start at the clock's
// microseconds, so that a teacher who restarts the program goes on above
// the numbers the class has already seen.
class TLessonSigner final {
public:
    explicit TLessonSigner(const TKeySeed& seed);
    ~TLessonSigner();
    TLessonSigner(const TLessonSigner&) = delete;
    TLessonSigner& operator=(const TLessonSigner&) = delete;

    // datagram followed by its trailer.
    std::string Signed(std::string_view datagram);
    const TPublicKey& PublicKey() const { return m_publicKey; }

private:
    TPublicKey m_publicKey {};
    std::uint8_t m_secretKey[64] {};
    std::uint64_t m_last = 0;
};

enum class TSignatureVerdict {
    Accepted,
    Unsigned,
    BadSignature, // signed, but by no trusted key, or altered
    Replayed, // a sequence number already taken
    TooOld, // behind the last 1,024 sequence numbers
};

// Checks received datagrams against the trusted keys, keeping for each key
// which of its last 1,024 sequence numbers have been taken (the sliding
// window of IPsec and WireGuard), so that a datagram recorded and sent
// again is refused. Used by one thread at a time.
class TLessonVerifier final {
public:
    static constexpr std::uint64_t kWindow = 1024;

    explicit TLessonVerifier(std::vector<TPublicKey> keys);

    // On Accepted, plain is the datagram without its trailer.
    TSignatureVerdict Check(std::string_view datagram, std::string_view& plain);

private:
    struct TKeyWindow {
        TPublicKey Key;
        std::uint64_t Top = 0; // highest sequence number taken; 0: none yet
        std::bitset<kWindow> Taken; // bit s % kWindow for s in (Top - kWindow, Top]
    };

    static TSignatureVerdict WindowVerdict(const TKeyWindow& window, std::uint64_t sequence);
    static void Take(TKeyWindow& window, std::uint64_t sequence);

    std::vector<TKeyWindow> m_windows;
};
