#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Text-to-integer conversion of the settings file and the spin fields:
// optional leading blanks, an optional "+" or "-", then decimal digits or
// hexadecimal digits after "$", "x", "X", "0x" or "0X"; nothing may follow.
// Decimal values must fit 32 bits signed; up to eight hexadecimal digits
// are taken as a 32-bit pattern ("$FFFFFFFF" is -1).
std::optional<std::int32_t> TryStrToInt(std::string_view text);

// As TryStrToInt; throws TAppError "'%s' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);
