#pragma once

#include "core/text_score.h"

#include <string>
#include <unordered_set>

// The most frequent short words of Russian, lower case, in Windows-1251.
const std::unordered_set<std::string>& RussianCommonWords();

// The most frequent short words of English, lower case.
const std::unordered_set<std::string>& EnglishCommonWords();

const std::unordered_set<std::string>& CommonWords(TLanguage language);

// Lower case of a Windows-1251 byte (Cyrillic and Latin letters).
char LowerWin1251(char c);
