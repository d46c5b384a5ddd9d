/*
 * Builds a table of expected byte shares for each language and scores text by looking its bytes up
 * in the logarithms of those shares. ExpectedByteShares holds the shares, ScoreText keeps its own
 * log tables made from them, and both are built once, on first use. LanguageOfAlphabet uses no
 * tables and just counts letters by their code ranges.
 */
#include "core/text_score.h"

#include "core/letter_frequencies.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <span>

namespace {

// Rough shares of running prose besides its letters; the split among the
// letters is the frequency table's.
constexpr double kSpace = 0.15;
constexpr double kLetters = 0.78;
constexpr double kCapitalsOfLetters = 0.04;
constexpr double kComma = 0.014;
constexpr double kFullStop = 0.01;
constexpr double kLineBreak = 0.004;
// Letters of the other language, digits and other punctuation: each.
constexpr double kOtherLetter = 0.0002;
constexpr double kOtherPrintable = 0.0008;
// Control bytes and the rarely used upper half: each.
constexpr double kUnexpected = 0.000001;

// Later steps overwrite earlier ones, so the order matters: a base value for every byte, then the
// other language's letters, then its own, then blanks and punctuation.
std::array<double, 256> Shares(std::span<const TLetterFrequency> own, std::span<const TLetterFrequency> other)
{
    std::array<double, 256> shares {};
    for (int b = 0; b < 256; ++b)
        shares[b] = (b >= 0x21 && b <= 0x7E) ? kOtherPrintable : kUnexpected;
    for (const TLetterFrequency& letter : other) {
        shares[letter.Lower] = kOtherLetter;
        shares[letter.Upper] = kOtherLetter;
    }
    for (const TLetterFrequency& letter : own) {
        // A letter of 10 percent gets 0.78 * 0.10 = 0.078, split into 0.07488 for the small form
        // and 0.00312 for the capital.
        const double share = kLetters * letter.Percent / 100.0;
        shares[letter.Lower] = share * (1.0 - kCapitalsOfLetters);
        shares[letter.Upper] = share * kCapitalsOfLetters;
    }
    shares[' '] = kSpace;
    shares[','] = kComma;
    shares['.'] = kFullStop;
    shares['\r'] = kLineBreak;
    shares['\n'] = kLineBreak;
    // The rough shares need not add up to 1, so each is divided by their sum.
    const double total = std::accumulate(shares.begin(), shares.end(), 0.0);
    for (double& share : shares)
        share /= total;
    return shares;
}

std::array<double, 256> Logs(const std::array<double, 256>& shares)
{
    std::array<double, 256> logs {};
    for (int b = 0; b < 256; ++b)
        logs[b] = std::log10(shares[b]);
    return logs;
}

} // namespace

const std::array<double, 256>& ExpectedByteShares(TLanguage language)
{
    static const std::array<double, 256> russian
        = Shares(RussianLetterFrequencies(), EnglishLetterFrequencies());
    static const std::array<double, 256> english
        = Shares(EnglishLetterFrequencies(), RussianLetterFrequencies());
    return language == TLanguage::Russian ? russian : english;
}

TLanguage LanguageOfAlphabet(std::string_view text)
{
    std::size_t latin = 0;
    std::size_t cyrillic = 0;
    for (const char c : text) {
        const auto b = static_cast<std::uint8_t>(c);
        latin += (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
        // 0xA8 and 0xB8 are the capital and small Ё, which lie outside the run from 0xC0.
        cyrillic += b >= 0xC0 || b == 0xA8 || b == 0xB8;
    }
    return latin > cyrillic ? TLanguage::English : TLanguage::Russian;
}

double ScoreText(std::string_view text)
{
    static const std::array<double, 256> russian = Logs(ExpectedByteShares(TLanguage::Russian));
    static const std::array<double, 256> english = Logs(ExpectedByteShares(TLanguage::English));
    if (text.empty())
        return 0.0;
    double sumRussian = 0.0;
    double sumEnglish = 0.0;
    for (const char c : text) {
        // A plain char may be signed, and a Cyrillic byte would then be a negative index.
        const auto b = static_cast<std::uint8_t>(c);
        sumRussian += russian[b];
        sumEnglish += english[b];
    }
    return std::max(sumRussian, sumEnglish) / static_cast<double>(text.size());
}
