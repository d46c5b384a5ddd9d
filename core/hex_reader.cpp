/*
 * Splits text at separators and turns each token into bytes, collected in one result. ReadHexBytes
 * walks the text and keeps the line count, while ReadToken checks and appends one token. The first
 * bad token ends the reading, and the caller then gets its place and no bytes.
 */
#include "core/hex_reader.h"

#include "core/hex_digit.h"

namespace {

bool IsSeparator(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v' || c == ',';
}

// Appends the bytes of one token; false when it is not hexadecimal bytes.
bool ReadToken(std::string_view token, std::string& bytes)
{
    std::string_view digits = token;
    if (!digits.empty() && digits.front() == '#')
        digits.remove_prefix(1);
    if (digits.empty() || digits.size() % 2 != 0)
        return false;
    const std::size_t start = bytes.size();
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int high = HexDigit(digits[i]);
        const int low = HexDigit(digits[i + 1]);
        if (high < 0 || low < 0) {
            // Takes back the pairs of this token already appended, so a failed token leaves bytes
            // as it was.
            bytes.resize(start);
            return false;
        }
        bytes += static_cast<char>(high * 16 + low);
    }
    return true;
}

} // namespace

THexReadResult ReadHexBytes(std::string_view text)
{
    THexReadResult result;
    std::size_t line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        if (IsSeparator(text[i])) {
            // CR LF counts as one line break, at its LF; a CR alone counts too.
            if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
                ++line;
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !IsSeparator(text[end]))
            ++end;
        const std::string_view token = text.substr(i, end - i);
        if (!ReadToken(token, result.Bytes)) {
            result.Bytes.clear();
            result.Error = THexError { std::string(token), i, line };
            return result;
        }
        i = end;
    }
    return result;
}
