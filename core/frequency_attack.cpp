#include "core/frequency_attack.h"

#include "core/common_words.h"
#include "core/mycrypt_cipher.h"
#include "core/text_score.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <unordered_map>

namespace {

// Ranks this far apart are swapped when the words say so; the blank, far
// ahead of every letter, stays where it is.
constexpr std::size_t kSwapDistance = 8;
constexpr std::size_t kRefinedRanks = 36;
constexpr double kFrequencyWeight = 3.0;
// A climb stops at the first guess that no single swap improves; climbs
// that try the swaps in other orders stop elsewhere, and the best wins.
// The orders come from fixed seeds through mt19937, whose output the
// standard fixes, and the shuffle below, so they and the proposal are the
// same with every standard library; only a near tie of the floating-point
// scores could go the other way where log10 rounds differently.
constexpr unsigned kClimbs = 20;
// Enough text for the words to show; a long paste stays quick.
constexpr std::size_t kWordSampleBytes = 4096;

bool IsLetter(char c)
{
    const auto b = static_cast<std::uint8_t>(c);
    return b >= 0xC0 || b == 0xA8 || b == 0xB8 || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
}

// A run of cipher bytes between two blanks, in reading order, and how
// often it occurs.
struct TCipherWord {
    std::string Bytes;
    double Count = 0;
};

std::vector<TCipherWord> CipherWords(const std::vector<std::string>& messages, std::uint8_t blank)
{
    std::unordered_map<std::string, double> counts;
    std::size_t bytes = 0;
    for (const std::string& message : messages) {
        if (bytes >= kWordSampleBytes)
            break;
        const std::string reading(message.rbegin(), message.rend());
        bytes += reading.size();
        std::size_t start = 0;
        while (start <= reading.size()) {
            std::size_t end = reading.find(static_cast<char>(blank), start);
            if (end == std::string::npos)
                end = reading.size();
            if (end > start)
                counts[reading.substr(start, end - start)] += 1;
            start = end + 1;
        }
    }
    std::vector<TCipherWord> words;
    for (auto& [word, count] : counts)
        words.push_back({ word, count });
    // The map's order depends on the library; the words' must not.
    std::sort(words.begin(), words.end(),
        [](const TCipherWord& a, const TCipherWord& b) { return a.Bytes < b.Bytes; });
    return words;
}

// Each letter of a frequent word read counts once, and once more for the
// word; punctuation round a word is no part of it.
double WordScore(
    const TCipherWord& cipherWord, const TSubstitution& guess, const std::unordered_set<std::string>& words)
{
    double score = 0.0;
    std::string word;
    for (std::size_t i = 0; i <= cipherWord.Bytes.size(); ++i) {
        const char plain = i < cipherWord.Bytes.size()
            ? static_cast<char>(guess[static_cast<std::uint8_t>(cipherWord.Bytes[i])])
            : ' ';
        if (IsLetter(plain)) {
            word += LowerWin1251(plain);
            continue;
        }
        if (!word.empty() && words.contains(word))
            score += static_cast<double>(word.size() + 1);
        word.clear();
    }
    return score * cipherWord.Count;
}

// The score of a guess, kept up to date swap by swap: a swap of two cipher
// bytes changes only their own frequency terms and the words they occur in.
class TGuessScore {
public:
    TGuessScore(std::vector<TCipherWord> words, const std::vector<TByteCount>& counts,
        const TSubstitution& guess, TLanguage language)
        : m_common(CommonWords(language))
        , m_shares(ExpectedByteShares(language))
        , m_words(std::move(words))
        , m_guess(guess)
        , m_wordScores(m_words.size())
        , m_marks(m_words.size(), 0)
    {
        for (const TByteCount& count : counts)
            m_counts[count.Byte] = static_cast<double>(count.Count);
        for (std::size_t w = 0; w < m_words.size(); ++w) {
            m_wordScores[w] = WordScore(m_words[w], m_guess, m_common);
            m_total += m_wordScores[w];
            std::string seen;
            for (const char c : m_words[w].Bytes)
                if (seen.find(c) == std::string::npos) {
                    seen += c;
                    m_wordsWith[static_cast<std::uint8_t>(c)].push_back(w);
                }
        }
        for (int b = 0; b < 256; ++b)
            m_total += FrequencyTerm(static_cast<std::uint8_t>(b));
    }

    double Total() const { return m_total; }
    const TSubstitution& Guess() const { return m_guess; }

    // Swaps what a and b stand for and returns the new total; Undo puts
    // the last swap back.
    double Swap(std::uint8_t a, std::uint8_t b)
    {
        m_lastA = a;
        m_lastB = b;
        m_changed.clear();
        double delta = -FrequencyTerm(a) - FrequencyTerm(b);
        std::swap(m_guess[a], m_guess[b]);
        delta += FrequencyTerm(a) + FrequencyTerm(b);
        ++m_mark;
        for (const std::uint8_t byte : { a, b })
            for (const std::size_t w : m_wordsWith[byte]) {
                if (m_marks[w] == m_mark)
                    continue;
                m_marks[w] = m_mark;
                const double score = WordScore(m_words[w], m_guess, m_common);
                m_changed.emplace_back(w, m_wordScores[w]);
                delta += score - m_wordScores[w];
                m_wordScores[w] = score;
            }
        m_total += delta;
        m_lastDelta = delta;
        return m_total;
    }

    void Undo()
    {
        std::swap(m_guess[m_lastA], m_guess[m_lastB]);
        for (const auto& [w, score] : m_changed)
            m_wordScores[w] = score;
        m_total -= m_lastDelta;
    }

private:
    double FrequencyTerm(std::uint8_t b) const
    {
        if (m_counts[b] == 0)
            return 0.0;
        return kFrequencyWeight * m_counts[b] * std::log10(m_shares[m_guess[b]]);
    }

    const std::unordered_set<std::string>& m_common;
    const std::array<double, 256>& m_shares;
    std::vector<TCipherWord> m_words;
    TSubstitution m_guess;
    std::array<double, 256> m_counts {};
    std::array<std::vector<std::size_t>, 256> m_wordsWith;
    std::vector<double> m_wordScores;
    std::vector<unsigned> m_marks;
    unsigned m_mark = 0;
    double m_total = 0.0;
    std::uint8_t m_lastA = 0;
    std::uint8_t m_lastB = 0;
    double m_lastDelta = 0.0;
    std::vector<std::pair<std::size_t, double>> m_changed;
};

// A number below bound (at least 1) from the raw output of random, by
// rejection, so every value is equally likely (std::uniform_int_distribution
// and std::shuffle differ from one library to the next).
std::uint32_t Below(std::uint32_t bound, std::mt19937& random)
{
    const std::uint32_t rejected = static_cast<std::uint32_t>(-bound) % bound;
    for (;;) {
        const auto value = static_cast<std::uint32_t>(random());
        if (value >= rejected)
            return value % bound;
    }
}

// Fisher–Yates.
template <typename T> void Shuffle(std::vector<T>& items, std::mt19937& random)
{
    for (std::size_t i = items.size(); i > 1; --i)
        std::swap(items[i - 1], items[Below(static_cast<std::uint32_t>(i), random)]);
}

void RefineByCommonWords(const std::vector<std::string>& messages, const std::vector<TByteCount>& counts,
    TSubstitution& guess, TLanguage language)
{
    if (counts.empty())
        return;
    const std::vector<TCipherWord> cipherWords = CipherWords(messages, counts[0].Byte);
    const std::size_t ranks = std::min(counts.size(), kRefinedRanks);
    std::vector<std::pair<std::uint8_t, std::uint8_t>> swaps;
    for (std::size_t i = 1; i < ranks; ++i)
        for (std::size_t j = i + 1; j < std::min(ranks, i + 1 + kSwapDistance); ++j)
            swaps.emplace_back(counts[i].Byte, counts[j].Byte);

    double bestScore = TGuessScore(cipherWords, counts, guess, language).Total();
    TSubstitution best = guess;
    for (unsigned climb = 0; climb < kClimbs; ++climb) {
        std::mt19937 order(climb + 1);
        TGuessScore current(cipherWords, counts, guess, language);
        for (bool improved = true; improved;) {
            improved = false;
            Shuffle(swaps, order);
            for (const auto& [a, b] : swaps) {
                const double before = current.Total();
                if (current.Swap(a, b) > before + 1e-9)
                    improved = true;
                else
                    current.Undo();
            }
        }
        if (current.Total() > bestScore + 1e-9) {
            bestScore = current.Total();
            best = current.Guess();
        }
    }
    guess = best;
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

const std::array<std::uint8_t, 256>& ByteRanking(TLanguage language)
{
    const auto rank = [](TLanguage of) {
        const std::array<double, 256>& shares = ExpectedByteShares(of);
        std::array<std::uint8_t, 256> bytes {};
        std::iota(bytes.begin(), bytes.end(), std::uint8_t(0));
        std::stable_sort(bytes.begin(), bytes.end(),
            [&](std::uint8_t a, std::uint8_t b) { return shares[a] > shares[b]; });
        return bytes;
    };
    static const std::array<std::uint8_t, 256> russian = rank(TLanguage::Russian);
    static const std::array<std::uint8_t, 256> english = rank(TLanguage::English);
    return language == TLanguage::Russian ? russian : english;
}

const std::array<std::uint8_t, 256>& RussianByteRanking()
{
    return ByteRanking(TLanguage::Russian);
}

namespace {

bool IsPunctuation(std::uint8_t b)
{
    if (b < 0x80)
        return (b >= 0x21 && b <= 0x2F) || (b >= 0x3A && b <= 0x40) || (b >= 0x5B && b <= 0x60)
            || (b >= 0x7B && b <= 0x7E);
    // Windows-1251's quotes, dashes and ellipsis.
    switch (b) {
    case 0x85:
    case 0x91:
    case 0x92:
    case 0x93:
    case 0x94:
    case 0x96:
    case 0x97:
    case 0xAB:
    case 0xBB:
        return true;
    default:
        return false;
    }
}

} // namespace

const std::array<std::uint8_t, 256>& ProposalRanking(TLanguage language)
{
    const auto rank = [](TLanguage of) {
        std::array<std::uint8_t, 256> bytes = ByteRanking(of);
        std::stable_partition(bytes.begin(), bytes.end(),
            [](std::uint8_t b) { return b == ' ' || IsLetter(static_cast<char>(b)) || IsPunctuation(b); });
        return bytes;
    };
    static const std::array<std::uint8_t, 256> russian = rank(TLanguage::Russian);
    static const std::array<std::uint8_t, 256> english = rank(TLanguage::English);
    return language == TLanguage::Russian ? russian : english;
}

TSubstitution ProposeSubstitution(const std::vector<std::string>& messages, TLanguage language)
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
        guess[order[rank]] = ProposalRanking(language)[rank];
    RefineByCommonWords(messages, counts, guess, language);
    return guess;
}

double CommonWordShare(
    const std::vector<std::string>& messages, const TSubstitution& guess, TLanguage language)
{
    const auto& common = CommonWords(language);
    std::size_t letters = 0;
    std::size_t inCommonWords = 0;
    std::size_t bytes = 0;
    for (const std::string& message : messages) {
        if (bytes >= kWordSampleBytes)
            break;
        bytes += message.size();
        std::string word;
        for (const char c : ReadWithSubstitution(message, guess) + ' ') {
            if (IsLetter(c)) {
                word += LowerWin1251(c);
                continue;
            }
            // A one-letter word is a frequent word by chance as often as not.
            letters += word.size();
            if (word.size() > 1 && common.contains(word))
                inCommonWords += word.size();
            word.clear();
        }
    }
    return letters ? static_cast<double>(inCommonWords) / static_cast<double>(letters) : 0.0;
}

TProposal ProposeSubstitutionInEitherLanguage(const std::vector<std::string>& messages)
{
    TProposal best { ProposeSubstitution(messages, TLanguage::Russian), TLanguage::Russian };
    const TSubstitution english = ProposeSubstitution(messages, TLanguage::English);
    if (CommonWordShare(messages, english, TLanguage::English)
        > CommonWordShare(messages, best.Guess, TLanguage::Russian))
        best = { english, TLanguage::English };
    return best;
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
