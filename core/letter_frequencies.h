#pragma once

#include <cstdint>
#include <span>

// Letter frequencies of running text, in per cent of all letters, most
// frequent first. The letters are Windows-1251 bytes.
struct TLetterFrequency {
    std::uint8_t Lower;
    std::uint8_t Upper;
    double Percent;
};

std::span<const TLetterFrequency> RussianLetterFrequencies();
std::span<const TLetterFrequency> EnglishLetterFrequencies();
