/*
 * Hashes answers with the lesson's salt as the key, and makes new salts; both functions initialise
 * libsodium before they use it.
 */
#include "core/answer_hash.h"

#include <sodium.h>
#include <stdexcept>

namespace {

void EnsureSodium()
{
    // sodium_init returns 1 when the library is already initialised, so repeating the call is
    // harmless and only a negative result is a failure.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot be initialised");
}

} // namespace

std::string AnswerHash(std::string_view salt, std::string_view answer)
{
    static_assert(kLessonSaltBytes >= crypto_generichash_KEYBYTES_MIN);
    if (salt.size() != kLessonSaltBytes)
        throw std::invalid_argument("lesson salt of the wrong size");
    EnsureSodium();
    std::string hash(kAnswerHashBytes, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(hash.data()), hash.size(),
        reinterpret_cast<const unsigned char*>(answer.data()), answer.size(),
        reinterpret_cast<const unsigned char*>(salt.data()), salt.size());
    return hash;
}

std::string NewLessonSalt()
{
    EnsureSodium();
    std::string salt(kLessonSaltBytes, '\0');
    randombytes_buf(salt.data(), salt.size());
    return salt;
}
