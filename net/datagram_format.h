#pragma once

#include "net/result_signature.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the link speaks on the wire. A bit is "s" and its digit; a chat
// message is "c", its length in two bytes (low byte first) and the
// message. The practicum adds a lesson, "p", and a result, "r", which
// copies without it drop. Every kind says its own length, so bytes after
// it (a signature) are no part of it. Anything else is no datagram of ours.

// The largest datagram there is: the most an IPv4 packet carries over UDP.
constexpr std::size_t kMaxUdpPayload = 65535 - 20 - 8;

std::string BitDatagram(int bit);
std::string ChatDatagram(std::string_view message);

// The digit a bit datagram carries (a peer may send any of 0 to 9).
std::optional<int> BitOf(std::string_view datagram);
// The message of a chat datagram. One cut shorter than its length says is
// none: only bytes the datagram carried may ever be shown.
std::optional<std::string_view> ChatMessageOf(std::string_view datagram);

// A lesson: "p", the port the teacher's copy hears results on, the length
// of the lesson file and the file, the two numbers low byte first. Room is
// left after it for a signature.
constexpr std::size_t kMaxLessonBytes = kMaxUdpPayload - 5 - 512;

struct TLessonDatagram {
    std::uint16_t ReplyPort = 0;
    std::string_view Lesson;
};

// lesson must not be longer than kMaxLessonBytes.
std::string LessonDatagram(std::uint16_t replyPort, std::string_view lesson);
std::optional<TLessonDatagram> LessonOf(std::string_view datagram);

// A student's result after one check: "r", the lesson's id (four bytes,
// low first), the task's number (1..), the check's verdict (1 right, 0
// wrong, 2 refused because bits this copy should have received are
// missing), the points the task holds now, the length of the login name
// and the name (Windows-1251). Nothing secret: the answer itself never
// travels. A student's signature may follow (net/result_signature.h).
struct TResultReport {
    std::uint32_t LessonId = 0;
    int Task = 1; // 1..255
    bool Right = false;
    int Points = 0; // 0..255
    std::string Name; // at most 255 bytes
    bool Missed = false; // not right, and refused for bits missing rather than wrong
    TResultSeal Seal = TResultSeal::Unsigned; // as received; a result is sent plain
    TPublicKey Key {}; // the student's, when Signed

    friend bool operator==(const TResultReport&, const TResultReport&) = default;
};

std::string ResultDatagram(const TResultReport& result);
std::optional<TResultReport> ResultOf(std::string_view datagram);

// A student's answer in a test, to the teacher's copy, which judges it:
// "a", the port the student's copy hears the verdict on (two bytes, low
// first), the lesson's id (four bytes, low first), the task's number (1..),
// then the answer's two fields and the login name, each its length in one
// byte and its bytes (Windows-1251). Copies without tests drop it.
struct TAnswerReport {
    std::uint16_t ReplyPort = 0;
    std::uint32_t LessonId = 0;
    int Task = 1; // 1..255
    std::string Answer; // at most 255 bytes
    std::string Answer2; // at most 255 bytes, empty for a kind with one field
    std::string Name; // 1..255 bytes

    friend bool operator==(const TAnswerReport&, const TAnswerReport&) = default;
};

std::string AnswerDatagram(const TAnswerReport& answer);
std::optional<TAnswerReport> AnswerOf(std::string_view datagram);

// The teacher's verdict on one answer, back to the student's copy: "v", the
// lesson's id, the task's number, the verdict (0 wrong, 1 right, 2
// unreadable, 3 not checked: no tries left), the points the task holds
// now, what the answer cost, the tries left (255 for as many as he likes),
// and the login name it answers, its length in one byte and its bytes.
enum class TVerdictKind : std::uint8_t { Wrong, Right, Unreadable, Spent };

struct TVerdictReport {
    std::uint32_t LessonId = 0;
    int Task = 1; // 1..255
    TVerdictKind Verdict = TVerdictKind::Wrong;
    int Points = 0; // 0..255
    int Cost = 0; // 0..255
    int TriesLeft = -1; // 0..254, -1 for unlimited
    std::string Name; // 1..255 bytes

    friend bool operator==(const TVerdictReport&, const TVerdictReport&) = default;
};

std::string VerdictDatagram(const TVerdictReport& verdict);
std::optional<TVerdictReport> VerdictOf(std::string_view datagram);
