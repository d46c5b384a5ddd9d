/*
 * Makes and checks Argon2id password strings through libsodium. HashPassword takes its cost from a
 * process-wide setting, while VerifyPassword reads it from the stored string, so changing the
 * setting leaves existing hashes usable.
 */
#include "users/password_hash.h"

#include "common/app_error.h"

#include <sodium.h>

namespace {

// Not synchronised, so it must not be changed while another thread hashes.
TPasswordHashCost g_cost { crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE,
    crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE };

} // namespace

void SetPasswordHashCost(TPasswordHashCost cost)
{
    g_cost = cost;
}

TPasswordHashCost CheapestPasswordHashCost()
{
    return { crypto_pwhash_argon2id_OPSLIMIT_MIN, crypto_pwhash_argon2id_MEMLIMIT_MIN };
}

void InitPasswordHashing()
{
    // sodium_init returns 1 when it has already run, -1 on failure.
    if (sodium_init() < 0)
        throw TAppError(QStringLiteral("The password hashing library (libsodium) could not be initialised"));
}

std::string HashPassword(std::string_view password)
{
    InitPasswordHashing();
    char hash[crypto_pwhash_argon2id_STRBYTES];
    if (crypto_pwhash_argon2id_str(
            hash, password.data(), password.size(), g_cost.Operations, g_cost.MemoryBytes)
        != 0)
        throw TAppError(QStringLiteral("Out of memory while hashing a password"));
    // libsodium ends the hash with a zero byte inside the buffer, and the string stops there.
    return std::string(hash);
}

bool VerifyPassword(const std::string& stored, std::string_view typed)
{
    if (!IsPasswordHash(stored))
        return stored == typed;
    InitPasswordHashing();
    return crypto_pwhash_argon2id_str_verify(stored.c_str(), typed.data(), typed.size()) == 0;
}

bool IsPasswordHash(std::string_view stored)
{
    return stored.starts_with(HashMarker);
}

void WipeSecret(std::string& secret) noexcept
{
    // The whole buffer: a string that was moved from, or shortened, still
    // holds characters beyond its size.
    secret.resize(secret.capacity());
    // Unlike a plain memset, this call is not optimised away before the clear.
    sodium_memzero(secret.data(), secret.size());
    secret.clear();
}
