#pragma once

#include <string>
#include <unordered_set>

// The most frequent short words of Russian, lower case, in Windows-1251.
const std::unordered_set<std::string>& RussianCommonWords();

// Lower case of a Windows-1251 byte (Cyrillic and Latin letters).
char LowerWin1251(char c);
