#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Answers of a practicum are kept only as a keyed hash (BLAKE2b through
// libsodium's crypto_generichash) under the lesson's own salt, so neither
// the lesson file nor the wire holds them in clear, and the hash of one
// lesson says nothing about another's.

constexpr std::size_t kAnswerHashBytes = 32;
constexpr std::size_t kLessonSaltBytes = 16;

// kAnswerHashBytes raw bytes; salt must have kLessonSaltBytes.
std::string AnswerHash(std::string_view salt, std::string_view answer);

// kLessonSaltBytes from the system's secure random source.
std::string NewLessonSalt();
