#pragma once

#include "net/lesson_key.h"

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

// Signed results: each student's copy has a key pair of its own, made the
// first time it sends a result and kept in its folder like the teacher's
// key. A signed result is the plain result datagram followed by a trailer
// of a version byte, the student's public key and the Ed25519 signature of
// the plain datagram. Older copies read the plain part and ignore the
// rest; a result without the trailer is still taken, as unsigned.

constexpr unsigned char kResultSignatureVersion = 0xB1;
constexpr std::size_t kResultTrailerSize = 1 + 32 + 64;

// Where a student's copy keeps its key, in the folder it works in.
QString StudentKeyPath();

// Signs the results this copy sends with the key at path, made there
// (owner-only) when there is none yet. Throws TAppError naming the file
// when it cannot be read or made.
class TResultSigner final {
public:
    explicit TResultSigner(const QString& path);
    ~TResultSigner();
    TResultSigner(const TResultSigner&) = delete;
    TResultSigner& operator=(const TResultSigner&) = delete;

    // The result datagram followed by its trailer.
    std::string Signed(std::string_view result) const;
    const TPublicKey& PublicKey() const { return m_publicKey; }

private:
    TPublicKey m_publicKey {};
    std::uint8_t m_secretKey[64] {};
};

enum class TResultSeal : unsigned char {
    Unsigned, // no trailer this copy knows
    Signed, // by the key given with it
    Forged, // a trailer whose signature does not hold
};

// The seal of what follows a result's plain part (anything after the
// trailer is left alone); key is the signer's when Signed.
TResultSeal ResultSealOf(std::string_view plain, std::string_view trailer, TPublicKey& key);
