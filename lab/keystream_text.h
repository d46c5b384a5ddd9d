#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// The keystream bits typed into a box: the digits 0 and 1, blanks between
// them allowed. Throws TAppError naming the first other character; an
// empty box gives no bits, which each window words for itself.
std::vector<std::uint8_t> KeystreamBitsOfText(const QString& text);
