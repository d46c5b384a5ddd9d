#include "core/letter_frequencies.h"

#include <array>

namespace {

// Russian: the frequencies counted on the Russian National Corpus
// (ruscorpora.ru), as the Russian Wikipedia article "Частотность" quotes
// them. Windows-1251: а..я are E0..FF, А..Я are C0..DF, ё is B8, Ё is A8.
constexpr std::array<TLetterFrequency, 33> kRussian { {
    { 0xEE, 0xCE, 10.97 }, // о
    { 0xE5, 0xC5, 8.45 }, // е
    { 0xE0, 0xC0, 8.01 }, // а
    { 0xE8, 0xC8, 7.35 }, // и
    { 0xED, 0xCD, 6.70 }, // н
    { 0xF2, 0xD2, 6.26 }, // т
    { 0xF1, 0xD1, 5.47 }, // с
    { 0xF0, 0xD0, 4.73 }, // р
    { 0xE2, 0xC2, 4.54 }, // в
    { 0xEB, 0xCB, 4.40 }, // л
    { 0xEA, 0xCA, 3.49 }, // к
    { 0xEC, 0xCC, 3.21 }, // м
    { 0xE4, 0xC4, 2.98 }, // д
    { 0xEF, 0xCF, 2.81 }, // п
    { 0xF3, 0xD3, 2.62 }, // у
    { 0xFF, 0xDF, 2.01 }, // я
    { 0xFB, 0xDB, 1.90 }, // ы
    { 0xFC, 0xDC, 1.74 }, // ь
    { 0xE3, 0xC3, 1.70 }, // г
    { 0xE7, 0xC7, 1.65 }, // з
    { 0xE1, 0xC1, 1.59 }, // б
    { 0xF7, 0xD7, 1.44 }, // ч
    { 0xE9, 0xC9, 1.21 }, // й
    { 0xF5, 0xD5, 0.97 }, // х
    { 0xE6, 0xC6, 0.94 }, // ж
    { 0xF8, 0xD8, 0.73 }, // ш
    { 0xFE, 0xDE, 0.64 }, // ю
    { 0xF6, 0xD6, 0.48 }, // ц
    { 0xF9, 0xD9, 0.36 }, // щ
    { 0xFD, 0xDD, 0.32 }, // э
    { 0xF4, 0xD4, 0.26 }, // ф
    { 0xFA, 0xDA, 0.04 }, // ъ
    { 0xB8, 0xA8, 0.04 }, // ё
} };

// English: R. E. Lewand, "Cryptological Mathematics" (2000), as the
// English Wikipedia article "Letter frequency" quotes it.
constexpr std::array<TLetterFrequency, 26> kEnglish { {
    { 'e', 'E', 12.702 },
    { 't', 'T', 9.056 },
    { 'a', 'A', 8.167 },
    { 'o', 'O', 7.507 },
    { 'i', 'I', 6.966 },
    { 'n', 'N', 6.749 },
    { 's', 'S', 6.327 },
    { 'h', 'H', 6.094 },
    { 'r', 'R', 5.987 },
    { 'd', 'D', 4.253 },
    { 'l', 'L', 4.025 },
    { 'c', 'C', 2.782 },
    { 'u', 'U', 2.758 },
    { 'm', 'M', 2.406 },
    { 'w', 'W', 2.360 },
    { 'f', 'F', 2.228 },
    { 'g', 'G', 2.015 },
    { 'y', 'Y', 1.974 },
    { 'p', 'P', 1.929 },
    { 'b', 'B', 1.492 },
    { 'v', 'V', 0.978 },
    { 'k', 'K', 0.772 },
    { 'j', 'J', 0.153 },
    { 'x', 'X', 0.150 },
    { 'q', 'Q', 0.095 },
    { 'z', 'Z', 0.074 },
} };

} // namespace

std::span<const TLetterFrequency> RussianLetterFrequencies()
{
    return kRussian;
}

std::span<const TLetterFrequency> EnglishLetterFrequencies()
{
    return kEnglish;
}
