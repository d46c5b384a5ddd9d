#pragma once

#include "core/text_score.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Breaking the chat's substitution by frequencies: the cipher byte that
// occurs most often stands for the byte that text of the language uses
// most often (the blank), the next one for "о" in Russian or "e" in
// English, and so on. On a few hundred characters neighbouring ranks are
// often swapped by chance, so the proposal then swaps cipher bytes of
// nearby ranks wherever that makes the language's most frequent words
// appear. A guess is a full substitution, cipher byte to plain byte, that
// stays a permutation.

using TSubstitution = std::array<std::uint8_t, 256>;

struct TByteCount {
    std::uint8_t Byte = 0;
    std::size_t Count = 0;
};

// The byte values that occur in text, most frequent first (ties by value).
std::vector<TByteCount> CountBytes(std::string_view text);

// Every byte value, the most frequent in text of language first.
const std::array<std::uint8_t, 256>& ByteRanking(TLanguage language);
const std::array<std::uint8_t, 256>& RussianByteRanking();

// The ranking the proposal assigns from: letters, the blank and punctuation
// in the order of ByteRanking(language), then every other byte (digits,
// line breaks, control bytes), so a frequent cipher byte never stands for
// a line break, which a chat message never holds.
const std::array<std::uint8_t, 256>& ProposalRanking(TLanguage language = TLanguage::Russian);

// The proposal for the chat messages of one conversation, read as text of
// language.
TSubstitution ProposeSubstitution(
    const std::vector<std::string>& messages, TLanguage language = TLanguage::Russian);

// The share of the letters that guess reads from messages which stand in
// the most frequent words of language.
double CommonWordShare(
    const std::vector<std::string>& messages, const TSubstitution& guess, TLanguage language);

struct TProposal {
    TSubstitution Guess {};
    TLanguage Language = TLanguage::Russian;
};

// The proposal under the model of whichever language the messages are
// written in: a cipher text does not show its alphabet, but its reading
// does, so the language whose proposal reads more of its own frequent
// words wins (Russian on a tie).
TProposal ProposeSubstitutionInEitherLanguage(const std::vector<std::string>& messages);

// Lets cipher stand for plain; the cipher byte that stood for plain takes
// over what cipher stood for, so the guess stays a permutation.
void AssignPair(TSubstitution& guess, std::uint8_t cipher, std::uint8_t plain);

// Reads one message with guess, from its last byte to its first, as the
// chat's cipher reverses the text.
std::string ReadWithSubstitution(std::string_view cipher, const TSubstitution& guess);

// The substitution of the program itself: its table, inverted.
TSubstitution ProgramSubstitution();
