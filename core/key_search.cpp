/*
 * Tries start values of the keystream on a cipher text and describes them in groups of two that
 * lie 128 apart. SearchKeys scores all 256, ranks the groups and keeps the decryption of the
 * leading ones; PrintableKeyGroups decrypts one member of each group and drops those whose plain
 * text holds an unprintable byte. Both use ApplyKeystream to decrypt and ScoreText to score.
 */
#include "core/key_search.h"

#include "core/keystream.h"
#include "core/text_score.h"

#include <algorithm>
#include <array>

namespace {

bool Printable(std::string_view text)
{
    for (const char c : text) {
        const auto b = static_cast<std::uint8_t>(c);
        if ((b < 0x20 && b != '\r' && b != '\n' && b != '\t') || b == 0x7F || b == 0x98)
            return false;
    }
    return true;
}

} // namespace

std::vector<TKeyGroup> PrintableKeyGroups(std::string_view cipher)
{
    // An empty cipher passes Printable, so it yields all 128 groups.
    std::vector<TKeyGroup> groups;
    for (int low = 0; low < 128; ++low) {
        std::string plain = ApplyKeystream(cipher, static_cast<std::uint8_t>(low));
        if (!Printable(plain))
            continue;
        TKeyGroup group;
        group.StartValue = static_cast<std::uint8_t>(low);
        group.Twin = static_cast<std::uint8_t>(low + 128);
        group.Score = ScoreText(plain);
        group.Phase = KeystreamPhase(group.StartValue);
        group.Plain = std::move(plain);
        groups.push_back(std::move(group));
    }
    return groups;
}

std::vector<TKeyGroup> SearchKeys(std::string_view cipher, std::size_t decrypted)
{
    // Every start value is tried, the twins included, so the table can
    // show that a twin's decryption is the same, not assume it. Only the
    // scores are kept: a long paste must not cost 256 decryptions' memory.
    std::array<double, 256> scores {};
    for (int start = 0; start < 256; ++start)
        scores[start] = ScoreText(ApplyKeystream(cipher, static_cast<std::uint8_t>(start)));

    std::vector<TKeyGroup> groups;
    groups.reserve(128);
    for (int low = 0; low < 128; ++low) {
        TKeyGroup group;
        group.StartValue = static_cast<std::uint8_t>(low);
        group.Twin = static_cast<std::uint8_t>(low + 128);
        group.Score = std::max(scores[low], scores[low + 128]);
        group.Phase = KeystreamPhase(group.StartValue);
        groups.push_back(group);
    }
    // Groups enter in order of start value, and the stable sort keeps that order among equal
    // scores.
    std::stable_sort(groups.begin(), groups.end(),
        [](const TKeyGroup& a, const TKeyGroup& b) { return a.Score > b.Score; });
    // Groups past the limit keep an empty Plain; a limit above 128 covers them all.
    for (std::size_t i = 0; i < decrypted && i < groups.size(); ++i)
        groups[i].Plain = ApplyKeystream(cipher, groups[i].StartValue);
    return groups;
}
