/*
 * Reads an integer in one pass over blanks, sign, hexadecimal prefix and digits, giving nullopt at
 * the first thing that does not fit. StrToInt wraps TryStrToInt and turns that nullopt into an
 * exception quoting the input.
 */
#include "common/int_parse.h"

#include "core/hex_digit.h"

#include "common/app_error.h"
#include "common/win1251.h"

namespace {

} // namespace

std::optional<std::int32_t> TryStrToInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    bool hex = false;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i == text.size())
        return std::nullopt;

    std::uint64_t value = 0;
    int significant = 0;
    for (; i < text.size(); ++i) {
        const int digit = hex ? HexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (digit < 0)
            return std::nullopt;
        value = value * (hex ? 16 : 10) + static_cast<unsigned>(digit);
        if (value != 0)
            ++significant;
        // Checked after each digit, so value cannot overflow 64 bits however long the text is.
        // Leading zeros are not counted: $000000001 passes, $123456789 does not. Decimal
        // 2147483648 gets through here because it is valid after a minus sign.
        if (hex ? significant > 8 : value > 2147483648ull)
            return std::nullopt;
    }

    if (hex) {
        // Up to eight hexadecimal digits are a 32-bit pattern.
        const auto pattern = static_cast<std::uint32_t>(value);
        // Unsigned negation wraps, so -$1 becomes the pattern FFFFFFFF, which is -1.
        const auto result = static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
        return result;
    }
    if (negative)
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(value));
    if (value > 2147483647ull)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::int32_t StrToInt(std::string_view text)
{
    if (const auto value = TryStrToInt(text))
        return *value;
    throw TAppError(QStringLiteral("'%1' is not a valid integer value").arg(FromWin1251(text)));
}
