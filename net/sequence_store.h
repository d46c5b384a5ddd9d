#pragma once

#include "net/lesson_key.h"

#include <QString>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

// The sequence numbers of signed lessons that must never be taken again,
// kept in a file so that a copy that restarts refuses what it took before
// (a recorded lesson sent again) and a teacher who restarts never signs a
// number twice. A number is put into the file before it is used: the file
// holds a limit ahead of the numbers in use, raised by a block at a time,
// so that the file is written about once a second of the teacher's clock
// rather than for every datagram.
//
// The file is name=value lines: "Sent" the teacher's limit, each trusted
// key's 64 hexadecimal digits the limit of the numbers taken under it,
// followed by " chained" once that key has signed with a key chain (its
// single signatures are then refused: they are what a flood would forge).
//
// Used from two threads (the sender's and the receive thread); a write
// that fails leaves the limits in memory and the failure in Failure().
class TSequenceStore final {
public:
    // How far ahead of a number in use the file's limit is put: a
    // second of the clock the teacher's numbers follow (microseconds).
    static constexpr std::uint64_t kReserve = 1'000'000;

    // No file: the limits live in memory only.
    TSequenceStore() = default;
    // Reads path (nothing there: nothing taken yet). Throws TAppError
    // naming the file when it is not such a file.
    explicit TSequenceStore(QString path);

    // The text of a store file, as Load reads it; throws TAppError (naming
    // path) for anything else.
    void Parse(std::string_view text, const QString& path);

    std::uint64_t SentLimit() const;
    // Raises the limit to upTo and writes the file.
    void ReserveSent(std::uint64_t upTo);

    std::uint64_t TakenLimit(const TPublicKey& key) const;
    void ReserveTaken(const TPublicKey& key, std::uint64_t upTo);
    bool Chained(const TPublicKey& key) const;
    void MarkChained(const TPublicKey& key);

    // The last write's failure; empty while every write succeeded.
    QString Failure() const;

private:
    struct TKeyState {
        std::uint64_t Limit = 0;
        bool Chained = false;
    };

    void Write();

    QString m_path;
    mutable std::mutex m_mutex;
    std::uint64_t m_sent = 0;
    std::map<TPublicKey, TKeyState> m_keys;
    QString m_failure;
};
