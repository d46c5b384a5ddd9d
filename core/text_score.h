#pragma once

#include <array>
#include <string_view>

// How much a byte string looks like Russian or English text in
// Windows-1251, from the letter frequencies of both languages.

enum class TLanguage { Russian, English };

// The expected share of every byte value in running text of language
// (the shares add up to 1).
const std::array<double, 256>& ExpectedByteShares(TLanguage language);

// The language whose letters the text is written in: English when it has
// more Latin than Cyrillic letters, otherwise Russian.
TLanguage LanguageOfAlphabet(std::string_view text);

// The mean log10 of the expected share per byte, under whichever language
// fits better: near -1.3 for ordinary text, far lower for random bytes.
// The empty text scores 0.
double ScoreText(std::string_view text);
