#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The search through all 256 start values of the scrambler when nothing of
// the plain text is known: each start value's decryption is scored as
// text. Start values that differ only in bit 7 decrypt alike and form one
// group; 0 and 128 form the group that gives no keystream.
struct TKeyGroup {
    std::uint8_t StartValue = 0; // the member below 128
    std::uint8_t Twin = 0; // StartValue + 128
    double Score = 0.0;
    std::optional<int> Phase; // none for the group without keystream
    std::string Plain;
};

// All 128 groups, best score first (ties by start value); the first
// `decrypted` of them carry their decryption.
std::vector<TKeyGroup> SearchKeys(std::string_view cipher, std::size_t decrypted = 10);

// Below this many cipher bytes the ranking means little: the right key
// comes first for fewer than 95 % of lesson lines (measured by
// bench/key_ranking_bench over every word-start line of two Russian texts
// and every working start value: 64 % at 3 bytes, 89 % at 4, 100 % at 5).
constexpr std::size_t kMeaningfulRankingLength = 5;

// The groups whose decryption is printable text (no control byte but CR,
// LF and tab, and no byte Windows-1251 leaves undefined), by start value,
// each with its decryption and score.
std::vector<TKeyGroup> PrintableKeyGroups(std::string_view cipher);
