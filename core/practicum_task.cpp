#include "core/practicum_task.h"

#include "core/answer_hash.h"
#include "core/scrembler_engine.h"
#include "core/trimmed_text.h"

#include <algorithm>
#include <optional>
#include <random>

namespace {

// Latin capitals and the 32 Cyrillic capitals of Windows-1251: a letter
// every keyboard of a class can type.
constexpr int kLetters = 26 + 32;

// Maps any draw onto the 58 letters: 25 gives 'Z', 27 gives 0xC1, and 85 wraps round to 27.
std::uint8_t LetterOf(std::uint32_t draw)
{
    const int i = static_cast<int>(draw % kLetters);
    return static_cast<std::uint8_t>(i < 26 ? 'A' + i : 0xC0 + (i - 26));
}

std::optional<int> DigitValue(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    // The base decides here which digits count, so 'a' is refused in base 10 and '2' in base 2.
    if (value < 0 || value >= base)
        return std::nullopt;
    return value;
}

// A whole number of at most maxDigits digits in base.
std::optional<int> NumberOf(std::string_view text, int base, std::size_t maxDigits)
{
    // The digit limit also keeps value from overflowing an int; the callers here ask for at most
    // eight binary digits.
    if (text.empty() || text.size() > maxDigits)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        const std::optional<int> digit = DigitValue(c, base);
        if (!digit)
            return std::nullopt;
        value = value * base + *digit;
    }
    return value;
}

// A byte value written in decimal, or in hexadecimal after "$", "0x" or "#".
std::optional<int> ByteValueOf(std::string_view text, bool hexByDefault)
{
    // A prefix forces hexadecimal whatever the default. Without one, "10" is 16 when hexByDefault
    // is set and 10 otherwise; a prefix alone leaves no digits and is refused.
    text = Trimmed(text);
    bool hex = hexByDefault;
    for (const std::string_view prefix : { "$", "0x", "0X", "#" })
        if (text.starts_with(prefix)) {
            text.remove_prefix(prefix.size());
            hex = true;
            break;
        }
    // Three decimal digits reach 999, hence the check against 255 below.
    const std::optional<int> value = hex ? NumberOf(text, 16, 2) : NumberOf(text, 10, 3);
    if (!value || *value > 255)
        return std::nullopt;
    return value;
}

std::uint8_t LowerLetter(std::uint8_t c)
{
    // In both ranges of Windows-1251 the small letter lies 32 above the capital; Ё is outside them
    // and needs its own case.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDF))
        return static_cast<std::uint8_t>(c + 32);
    if (c == 0xA8) // Ё
        return 0xB8;
    return c;
}

} // namespace

std::uint32_t StudentSeed(const TTaskSpec& task, std::string_view student)
{
    // A shared task ignores the name, so the whole class gets the same exercise.
    if (!task.EachStudent)
        return task.Seed;
    // FNV-1a over the name, started from the seed: the same on every copy.
    std::uint32_t hash = 2166136261u ^ task.Seed;
    // The raw bytes are hashed, so a name in other case, spacing or encoding leads to another
    // exercise.
    for (const char c : student) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

// mt19937's sequence is fixed by the standard; the draws below take its
// raw output, never a distribution whose results differ between libraries.
TRegisterStep RegisterStepOf(std::uint32_t seed)
{
    // The order of the draws is part of the result: swapping or adding one changes the exercise
    // behind existing seeds. The same holds for HandByteOf and LossOf.
    std::mt19937 draw(seed);
    TRegisterStep step;
    step.Reg = static_cast<std::uint8_t>(draw() & 0xFF);
    step.Input = static_cast<std::uint8_t>((draw() >> 8) & 1);
    const std::uint8_t feedback = FeedbackOf(step.Reg);
    step.Output = static_cast<std::uint8_t>(step.Input ^ feedback);
    step.Next = NextRegister(step.Reg, feedback);
    return step;
}

THandByte HandByteOf(std::uint32_t seed)
{
    std::mt19937 draw(seed);
    THandByte task;
    task.Start = static_cast<std::uint8_t>(draw() & 0xFF);
    task.Plain = LetterOf(static_cast<std::uint32_t>(draw()));
    task.Cipher = ScrambledByte(task.Start, task.Plain);
    task.FirstFeedback = FeedbackOf(task.Start);
    return task;
}

TLossTask LossOf(std::uint32_t seed)
{
    std::mt19937 draw(seed);
    TLossTask task;
    task.Plain = LetterOf(static_cast<std::uint32_t>(draw()));
    task.Position = static_cast<int>(draw() % 8);
    return task;
}

// Works from the least significant bit up, taking the feedback before the register moves on. Since
// the data bit is only xored with it, passing the cipher byte with the same start gives the plain
// byte back.
std::uint8_t ScrambledByte(std::uint8_t start, std::uint8_t plain)
{
    std::uint8_t reg = start;
    std::uint8_t cipher = 0;
    for (int i = 0; i < 8; ++i) {
        const std::uint8_t feedback = FeedbackOf(reg);
        const auto bit = static_cast<std::uint8_t>(((plain >> i) & 1) ^ feedback);
        cipher = static_cast<std::uint8_t>(cipher | (bit << i));
        reg = NextRegister(reg, feedback);
    }
    return cipher;
}

TVerdict CheckRegisterStep(const TRegisterStep& task, std::string_view outputBit, std::string_view next)
{
    outputBit = Trimmed(outputBit);
    if (outputBit != "0" && outputBit != "1")
        return TVerdict::Unreadable;
    std::string digits;
    // Blanks between digits are dropped, so "1010 0110" is read as eight digits.
    for (const char c : next)
        if (c != ' ' && c != '\t')
            digits += c;
    const std::optional<int> value = NumberOf(digits, 2, 8);
    // NumberOf accepts fewer than eight digits, but the full register must be written out, leading
    // zeros included.
    if (!value || digits.size() != 8)
        return TVerdict::Unreadable;
    const bool right = outputBit[0] - '0' == task.Output && *value == task.Next;
    return right ? TVerdict::Right : TVerdict::Wrong;
}

TVerdict CheckHandByte(const THandByte& task, bool reverse, std::string_view answer)
{
    if (reverse) {
        const std::string_view typed = Trimmed(answer);
        // The answer is compared as one byte, so the letter must be in the encoding of task.Plain
        // and in the same case.
        if (typed.size() != 1)
            return TVerdict::Unreadable;
        return static_cast<std::uint8_t>(typed[0]) == task.Plain ? TVerdict::Right : TVerdict::Wrong;
    }
    // Bare digits count as hexadecimal here: "41" means 65.
    const std::optional<int> value = ByteValueOf(answer, true);
    if (!value)
        return TVerdict::Unreadable;
    return *value == task.Cipher ? TVerdict::Right : TVerdict::Wrong;
}

TVerdict CheckFindLoss(const TLossTask& task, std::string_view position)
{
    const std::optional<int> value = NumberOf(Trimmed(position), 10, 1);
    // Positions run from 0 to 7, so 8 and 9 are unreadable, not wrong.
    if (!value || *value > 7)
        return TVerdict::Unreadable;
    return *value == task.Position ? TVerdict::Right : TVerdict::Wrong;
}

namespace {

// Whether the bits from some place on descramble from start into a run of
// the task's Length bytes with its hash; only the first `places` places
// are tried.
bool SentenceFrom(const TTaskSpec& task, std::string_view salt, const std::vector<std::uint8_t>& bits,
    std::uint8_t start, std::size_t places)
{
    const std::size_t needed = task.Length * 8;
    std::string text(task.Length, '\0');
    for (std::size_t offset = 0; offset + needed <= bits.size() && offset < places; ++offset) {
        std::uint8_t reg = start;
        std::uint8_t byte = 0;
        for (std::size_t i = 0; i < needed; ++i) {
            const std::uint8_t feedback = FeedbackOf(reg);
            const auto plain = static_cast<std::uint8_t>((bits[offset + i] & 1) ^ feedback);
            byte = static_cast<std::uint8_t>((byte >> 1) | (plain << 7));
            reg = NextRegister(reg, feedback);
            if (i % 8 == 7)
                text[i / 8] = static_cast<char>(byte);
        }
        if (AnswerHash(salt, text) == task.AnswerHash)
            return true;
    }
    return false;
}

// Places tried with every other start value to tell a wrong value from
// missing bits: a lesson's sentence arrives within them, and a long stream
// must not make a check take seconds.
constexpr std::size_t kPlacesForOtherStarts = 512;

} // namespace

TVerdict CheckFindStart(const TTaskSpec& task, std::string_view salt, const std::vector<std::uint8_t>& bits,
    std::string_view start)
{
    const std::optional<int> value = ByteValueOf(start, false);
    if (!value)
        return TVerdict::Unreadable;
    const std::size_t needed = task.Length * 8;
    if (needed == 0 || task.AnswerHash.size() != kAnswerHashBytes || bits.size() < needed)
        return TVerdict::NotReceived;
    if (SentenceFrom(task, salt, bits, static_cast<std::uint8_t>(*value), bits.size()))
        return TVerdict::Right;
    for (int other = 0; other < 256; ++other)
        if (other != *value
            && SentenceFrom(task, salt, bits, static_cast<std::uint8_t>(other), kPlacesForOtherStarts))
            return TVerdict::Wrong;
    return TVerdict::NotReceived;
}

TVerdict CheckReadChat(const TTaskSpec& task, std::string_view salt, const std::vector<std::string>& received,
    std::string_view typed)
{
    const std::string answer = NormalizedChatAnswer(typed);
    if (answer.empty())
        return TVerdict::Unreadable;
    // The answer must first match a received line, so even a correct text gives NotReceived if it
    // did not arrive.
    const bool seen = std::any_of(received.begin(), received.end(),
        [&](const std::string& line) { return NormalizedChatAnswer(line) == answer; });
    if (!seen)
        return TVerdict::NotReceived;
    // The hash is taken over the normalized text, so the stored one must be made from
    // NormalizedChatAnswer's result too.
    return AnswerHash(salt, answer) == task.AnswerHash ? TVerdict::Right : TVerdict::Wrong;
}

// Outer blanks and letter case do not count; blanks inside the text do.
std::string NormalizedChatAnswer(std::string_view text)
{
    std::string normal(Trimmed(text));
    for (char& c : normal)
        c = static_cast<char>(LowerLetter(static_cast<std::uint8_t>(c)));
    return normal;
}

int PointsAfter(const TTaskSpec& task, int hints, int wrong)
{
    return std::max(0, task.Points - hints - wrong * task.WrongCost);
}
