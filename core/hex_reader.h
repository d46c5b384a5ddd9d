#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Reads cipher bytes written in hexadecimal, in any mix of the forms the
// logs print ("#21", one per line) and plain ("21 6A", "216A"). Tokens are
// separated by blanks, line breaks and commas; a token is an optional "#"
// followed by an even, non-zero number of hexadecimal digits.

struct THexError {
    // The first token that is not hexadecimal bytes, as it stands in the
    // text, and where it begins (offset in the text, line counted from 1).
    std::string Token;
    std::size_t Offset = 0;
    std::size_t Line = 1;
};

struct THexReadResult {
    std::string Bytes;
    std::optional<THexError> Error;
};

THexReadResult ReadHexBytes(std::string_view text);
