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
