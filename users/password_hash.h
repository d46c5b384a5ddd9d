#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Salted one-way password hashes (libsodium Argon2id). Passwords and
// stored values are Windows-1251 byte strings.

// Every hash this system writes begins with this marker; a stored value
// without it is a password in clear.
inline constexpr std::string_view HashMarker = "$argon2id$";

// Initialises libsodium; throws TAppError when it cannot. Called once at
// start-up; the hashing functions call it too, so a missed call is harmless.
void InitPasswordHashing();

// The cost of the hashes that HashPassword makes, libsodium's interactive
// limits unless set otherwise. Fuzz targets and benchmarks, which hash
// thousands of times, set the cheapest cost; VerifyPassword always uses
// the cost that the stored value names.
struct TPasswordHashCost {
    unsigned long long Operations;
    std::size_t MemoryBytes;
};
void SetPasswordHashCost(TPasswordHashCost cost);
TPasswordHashCost CheapestPasswordHashCost();

// A new stored value for password, with a fresh random salt: the marker
// and the Argon2id string that VerifyPassword needs. One line: no CR, LF
// or byte 0.
std::string HashPassword(std::string_view password);

// A hash (value with the marker) matches when typed yields it under its own
// salt and parameters; a clear value matches typed byte for byte.
bool VerifyPassword(const std::string& stored, std::string_view typed);

bool IsPasswordHash(std::string_view stored);

// Overwrites a secret before its memory is given back.
void WipeSecret(std::string& secret) noexcept;
