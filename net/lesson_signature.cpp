/*
 * Signs outgoing datagrams with Ed25519 and checks the signature and freshness of received ones.
 * TLessonSigner stamps each datagram with a rising sequence number and signs number and datagram
 * together; TLessonVerifier reads the number from the trailer and tries its keys in turn. Both
 * build the signed bytes through SignedMessage, so a change there breaks peers still using the old
 * format. Each key has its own sliding window of taken numbers, which moves only after a signature
 * by that key has held.
 */
#include "net/lesson_signature.h"

#include "common/app_error.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <sodium.h>

namespace {

constexpr std::size_t kSequenceSize = 8;

std::uint64_t ClockMicroseconds()
{
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch())
                                          .count());
}

// The signed message: the sequence number's 8 bytes, then the datagram.
std::string SignedMessage(const char* sequence, std::string_view datagram)
{
    std::string message;
    message.reserve(kSequenceSize + datagram.size());
    message.append(sequence, kSequenceSize).append(datagram);
    return message;
}

} // namespace

TLessonSigner::TLessonSigner(const TKeySeed& seed)
{
    if (sodium_init() < 0)
        throw TAppError(
            QCoreApplication::translate("LessonKey", "Не удалось запустить библиотеку libsodium."));
    crypto_sign_seed_keypair(m_publicKey.data(), m_secretKey, seed.data());
}

TLessonSigner::~TLessonSigner()
{
    // A plain memset just before the object ends could be optimised away.
    sodium_memzero(m_secretKey, sizeof m_secretKey);
}

std::string TLessonSigner::Signed(std::string_view datagram)
{
    // Strictly rising even within one microsecond or when the clock is set back: after 1000, a
    // clock at 990 gives 1001 and a clock at 5000 gives 5000.
    m_last = std::max(m_last + 1, ClockMicroseconds());
    char sequence[kSequenceSize];
    for (std::size_t i = 0; i < kSequenceSize; ++i)
        sequence[i] = static_cast<char>((m_last >> (8 * i)) & 0xFF);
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

TLessonVerifier::TLessonVerifier(std::vector<TPublicKey> keys)
{
    for (const TPublicKey& key : keys)
        m_windows.push_back(TKeyWindow { key, 0, {} });
}

TSignatureVerdict TLessonVerifier::WindowVerdict(const TKeyWindow& window, std::uint64_t sequence)
{
    if (sequence > window.Top)
        return TSignatureVerdict::Accepted;
    // The subtraction cannot wrap, as sequence is at most Top here. With Top 5000, 3977 is still
    // inside and 3976 is too old.
    if (window.Top - sequence >= kWindow)
        return TSignatureVerdict::TooOld;
    return window.Taken.test(sequence % kWindow) ? TSignatureVerdict::Replayed : TSignatureVerdict::Accepted;
}

void TLessonVerifier::Take(TKeyWindow& window, std::uint64_t sequence)
{
    if (sequence > window.Top) {
        // The numbers the window slides past are cleared for their turn.
        if (sequence - window.Top >= kWindow) {
            window.Taken.reset();
        } else {
            // Numbers 1,024 apart share a bit. Going from 2000 to 2003 clears bits 977 and 978,
            // which may still mark the numbers 977 and 978; left set, they would make 2001 and
            // 2002 look replayed when they arrive late.
            for (std::uint64_t s = window.Top + 1; s < sequence; ++s)
                window.Taken.reset(s % kWindow);
        }
        window.Top = sequence;
    }
    window.Taken.set(sequence % kWindow);
}

TSignatureVerdict TLessonVerifier::Check(std::string_view datagram, std::string_view& plain)
{
    // The size is tested first, since the subtraction in the index would wrap for a shorter
    // datagram.
    if (datagram.size() < kSignatureTrailerSize
        || static_cast<unsigned char>(datagram[datagram.size() - kSignatureTrailerSize]) != kSignatureMarker)
        return TSignatureVerdict::Unsigned;
    const std::string_view body = datagram.substr(0, datagram.size() - kSignatureTrailerSize);
    const char* sequenceBytes = datagram.data() + body.size() + 1;
    const auto* signature = reinterpret_cast<const unsigned char*>(sequenceBytes + kSequenceSize);
    std::uint64_t sequence = 0;
    for (std::size_t i = 0; i < kSequenceSize; ++i)
        sequence |= std::uint64_t { static_cast<unsigned char>(sequenceBytes[i]) } << (8 * i);

    // The window is asked first: a replay costs no signature check.
    TSignatureVerdict refused = TSignatureVerdict::BadSignature;
    bool anyOpen = false;
    std::string message;
    for (TKeyWindow& window : m_windows) {
        const TSignatureVerdict verdict = WindowVerdict(window, sequence);
        if (verdict != TSignatureVerdict::Accepted) {
            refused = verdict;
            continue;
        }
        anyOpen = true;
        // Built at most once: with its 8 sequence bytes a built message is never empty.
        if (message.empty())
            message = SignedMessage(sequenceBytes, body);
        if (crypto_sign_verify_detached(signature, reinterpret_cast<const unsigned char*>(message.data()),
                message.size(), window.Key.data())
            == 0) {
            // Only after the signature holds; otherwise a badly signed datagram could use up a
            // number or push the window ahead of the real sender.
            Take(window, sequence);
            plain = body;
            return TSignatureVerdict::Accepted;
        }
    }
    // Replayed or TooOld is given only when every window refused the number; with several keys the
    // last one's reason stands.
    return anyOpen ? TSignatureVerdict::BadSignature : refused;
}
