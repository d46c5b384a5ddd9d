#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The exercises of a practicum and their checkers. Tasks of the kinds
// RegisterStep, ByteByHand and FindLoss draw their values from a seed, so
// the checker knows the answer without the lesson holding it; FindStart
// and ReadChat carry only a keyed hash of the answer and are checked on
// the traffic this copy really received.

enum class TTaskKind : std::uint8_t {
    RegisterStep, // the register's next value and the output bit
    ByteByHand, // a byte scrambled by hand, or the reverse
    FindStart, // the secret start value of a sentence received
    ReadChat, // the plain text of a chat line received
    FindLoss, // the position of the bit the channel lost
    FindTaps, // a register's polynomial and start from 2L of its bits
    FindCorrelated, // which register of a combiner leaks into its keystream, and its start
};
// One more than the last kind: a new kind goes before it is counted here,
// and the kind tables refuse to compile without its row.
constexpr std::size_t kTaskKindCount = static_cast<std::size_t>(TTaskKind::FindCorrelated) + 1;

struct TTaskSpec {
    TTaskKind Kind = TTaskKind::RegisterStep;
    int Points = 1; // 1..100
    std::uint32_t Seed = 0;
    bool EachStudent = false; // the seed mixed with the login name
    bool Reverse = false; // ByteByHand: from the cipher byte to the character
    std::size_t Length = 0; // FindStart: bytes of the sentence
    std::string AnswerHash {}; // FindStart, ReadChat: kAnswerHashBytes raw bytes
    int Tries = 0; // checks a student has, 0 for as many as he likes
    int WrongCost = 0; // points a wrong check takes off what the task is worth
};

// The seed a student's copy draws from: the task's own, or mixed with the
// login name when each student is to get a task of his own.
std::uint32_t StudentSeed(const TTaskSpec& task, std::string_view student);

struct TRegisterStep {
    std::uint8_t Reg = 0;
    std::uint8_t Input = 0;
    std::uint8_t Output = 0;
    std::uint8_t Next = 0;
};
TRegisterStep RegisterStepOf(std::uint32_t seed);

// A start value and a Windows-1251 letter (Latin or Cyrillic capital) with
// the cipher byte the scrambler makes of it from that value.
struct THandByte {
    std::uint8_t Start = 0;
    std::uint8_t Plain = 0;
    std::uint8_t Cipher = 0;
    std::uint8_t FirstFeedback = 0;
};
THandByte HandByteOf(std::uint32_t seed);

// A letter to send to oneself and the place in its byte (0 for the first
// bit sent) where the channel loses one bit.
struct TLossTask {
    std::uint8_t Plain = 0;
    int Position = 0;
};
TLossTask LossOf(std::uint32_t seed);

// The cipher byte of plain scrambled from start, least significant bit first.
std::uint8_t ScrambledByte(std::uint8_t start, std::uint8_t plain);

enum class TVerdict : std::uint8_t {
    Right,
    Wrong,
    Unreadable, // the answer is not in the form asked for
    NotReceived, // nothing received matches: the answer cannot be right here
};

// outputBit: "0" or "1"; next: eight binary digits, cell 7 first (blanks
// between them allowed).
TVerdict CheckRegisterStep(const TRegisterStep& task, std::string_view outputBit, std::string_view next);
// Forward: the cipher byte in hexadecimal (one or two digits, "$", "0x" or
// "#" before them allowed); reverse: the character as one Windows-1251 byte.
TVerdict CheckHandByte(const THandByte& task, bool reverse, std::string_view answer);
// position: a whole number 0..7.
TVerdict CheckFindLoss(const TLossTask& task, std::string_view position);

// The received bits are descrambled from the start value given, at every
// place in the stream where the sentence may begin; right when one run of
// Length bytes has the task's hash. Wrong when another start value makes
// the sentence of the bits received (near their start), NotReceived when
// none does: then bits are missing, whatever the value.
TVerdict CheckFindStart(const TTaskSpec& task, std::string_view salt, const std::vector<std::uint8_t>& bits,
    std::string_view start);
// Right when typed, letter case and blanks at the ends aside, is one of the
// lines received (plain text) and has the task's hash.
TVerdict CheckReadChat(const TTaskSpec& task, std::string_view salt, const std::vector<std::string>& received,
    std::string_view typed);

// A chat answer as it is hashed: blanks at both ends removed, Latin and
// Cyrillic letters in lower case (Windows-1251).
std::string NormalizedChatAnswer(std::string_view text);

// What a task is worth once solved after hints (each costs a point) and
// wrong checks (each costs the task's WrongCost); never below nothing.
int PointsAfter(const TTaskSpec& task, int hints, int wrong);

// Hints there are for every kind.
constexpr int kHintsPerTask = 2;
