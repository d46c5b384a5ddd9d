#include "core/frequency_attack.h"

#include "core/common_words.h"
#include "core/mycrypt_cipher.h"
#include "core/text_score.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Ranks this far apart are swapped when the words say so; the blank, far
// ahead of every letter, stays where it is.
constexpr std::size_t kSwapDistance = 8;
constexpr double kFrequencyWeight = 3.0;
constexpr std::size_t kRefinedRanks = 36;
constexpr int kMaxRounds = 60;
// Enough text for the words to show; a long paste stays quick.
constexpr std::size_t kWordSampleBytes = 8192;

bool IsLetter(char c)
{
    const auto b = static_cast<std::uint8_t>(c);
    return b >= 0xC0 || b == 0xA8 || b == 0xB8 || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
}

// Each letter of a frequent word read counts once, and once more for the word.
double WordScore(const std::vector<std::string>& messages, const TSubstitution& guess)
{
    const auto& words = RussianCommonWords();
    double score = 0.0;
    std::string word;
    for (const std::string& message : messages) {
        const std::string plain = ReadWithSubstitution(message, guess);
        for (std::size_t i = 0; i <= plain.size(); ++i) {
            if (i < plain.size() && IsLetter(plain[i])) {
                word += LowerWin1251(plain[i]);
                continue;
            }
            if (!word.empty() && words.contains(word))
                score += static_cast<double>(word.size() + 1);
            word.clear();
        }
    }
    return score;
}

// How well the guess fits the letter frequencies: the log-likelihood of
// the plain bytes it gives.
double FrequencyScore(const std::vector<TByteCount>& counts, const TSubstitution& guess)
{
    const std::array<double, 256>& shares = ExpectedByteShares(TLanguage::Russian);
    double score = 0.0;
    for (const TByteCount& count : counts)
        score += static_cast<double>(count.Count) * std::log10(shares[guess[count.Byte]]);
    return score;
}

std::vector<std::string> WordSample(const std::vector<std::string>& messages)
{
    std::vector<std::string> sample;
    std::size_t bytes = 0;
    for (const std::string& message : messages) {
        if (bytes >= kWordSampleBytes)
            break;
        sample.push_back(message.substr(0, kWordSampleBytes - bytes));
        bytes += sample.back().size();
    }
    return sample;
}

void RefineByCommonWords(
    const std::vector<std::string>& messages, const std::vector<TByteCount>& counts, TSubstitution& guess)
{
    const std::vector<std::string> sample = WordSample(messages);
    const auto score
        = [&] { return kFrequencyWeight * FrequencyScore(counts, guess) + WordScore(sample, guess); };
    double best = score();
    const std::size_t ranks = std::min(counts.size(), kRefinedRanks);
    // Each round makes the one swap that helps most, so the outcome does
    // not hang on the order in which ties of the counts fell.
    for (int round = 0; round < kMaxRounds; ++round) {
        double bestCandidate = best;
        std::size_t bestI = 0;
        std::size_t bestJ = 0;
        for (std::size_t i = 1; i < ranks; ++i) {
            for (std::size_t j = i + 1; j < std::min(ranks, i + 1 + kSwapDistance); ++j) {
                std::swap(guess[counts[i].Byte], guess[counts[j].Byte]);
                const double candidate = score();
                std::swap(guess[counts[i].Byte], guess[counts[j].Byte]);
                if (candidate > bestCandidate + 1e-9) {
                    bestCandidate = candidate;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        if (bestJ == 0)
            break;
        std::swap(guess[counts[bestI].Byte], guess[counts[bestJ].Byte]);
        best = bestCandidate;
    }
}

} // namespace

std::vector<TByteCount> CountBytes(std::string_view text)
{
    std::array<std::size_t, 256> counts {};
    for (const char c : text)
        ++counts[static_cast<std::uint8_t>(c)];
    std::vector<TByteCount> result;
    for (int b = 0; b < 256; ++b)
        if (counts[b] > 0)
            result.push_back({ static_cast<std::uint8_t>(b), counts[b] });
    std::stable_sort(result.begin(), result.end(),
        [](const TByteCount& a, const TByteCount& b) { return a.Count > b.Count; });
    return result;
}

const std::array<std::uint8_t, 256>& RussianByteRanking()
{
    static const std::array<std::uint8_t, 256> ranking = [] {
        const std::array<double, 256>& shares = ExpectedByteShares(TLanguage::Russian);
        std::array<std::uint8_t, 256> bytes {};
        std::iota(bytes.begin(), bytes.end(), std::uint8_t(0));
        std::stable_sort(bytes.begin(), bytes.end(),
            [&](std::uint8_t a, std::uint8_t b) { return shares[a] > shares[b]; });
        return bytes;
    }();
    return ranking;
}

TSubstitution ProposeSubstitution(const std::vector<std::string>& messages)
{
    std::string all;
    for (const std::string& message : messages)
        all += message;
    // Bytes that do not occur follow those that do, in their order.
    const std::vector<TByteCount> counts = CountBytes(all);
    std::array<bool, 256> seen {};
    std::vector<std::uint8_t> order;
    order.reserve(256);
    for (const TByteCount& count : counts) {
        order.push_back(count.Byte);
        seen[count.Byte] = true;
    }
    for (int b = 0; b < 256; ++b)
        if (!seen[b])
            order.push_back(static_cast<std::uint8_t>(b));

    TSubstitution guess {};
    for (std::size_t rank = 0; rank < 256; ++rank)
        guess[order[rank]] = RussianByteRanking()[rank];
    RefineByCommonWords(messages, counts, guess);
    return guess;
}

void AssignPair(TSubstitution& guess, std::uint8_t cipher, std::uint8_t plain)
{
    const auto other = std::find(guess.begin(), guess.end(), plain);
    *other = guess[cipher];
    guess[cipher] = plain;
}

std::string ReadWithSubstitution(std::string_view cipher, const TSubstitution& guess)
{
    std::string plain;
    plain.reserve(cipher.size());
    for (auto it = cipher.rbegin(); it != cipher.rend(); ++it)
        plain += static_cast<char>(guess[static_cast<std::uint8_t>(*it)]);
    return plain;
}

TSubstitution ProgramSubstitution()
{
    TSubstitution table {};
    for (int b = 0; b < 256; ++b)
        table[TMyCrypt::EncryptByte(static_cast<std::uint8_t>(b))] = static_cast<std::uint8_t>(b);
    return table;
}
