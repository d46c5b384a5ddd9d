/*
 * Feeds what HashPassword returns back to VerifyPassword, which takes the stored value first and
 * the typed one second. A stored value may be a hash or clear text, and the tests cover both,
 * along with text that only starts like a hash.
 */
#include "users/password_hash.h"

#include <gtest/gtest.h>

namespace {

TEST(PasswordHash, HashIsOneSaltedLineThatOnlyItsPasswordMatches)
{
    const std::string first = HashPassword("Пароль=1");
    const std::string second = HashPassword("Пароль=1");

    EXPECT_TRUE(first.starts_with("$argon2id$")) << first;
    EXPECT_TRUE(IsPasswordHash(first));
    // The length 3 is given because the literal holds a byte 0, where a string_view made from the
    // pointer alone would end.
    EXPECT_EQ(first.find_first_of(std::string_view("\r\n\0", 3)), std::string::npos);
    EXPECT_NE(first, second) << "a fresh salt per hash";
    EXPECT_TRUE(VerifyPassword(first, "Пароль=1"));
    EXPECT_TRUE(VerifyPassword(second, "Пароль=1"));
    EXPECT_FALSE(VerifyPassword(first, "пароль=1"));
    EXPECT_FALSE(VerifyPassword(first, ""));
}

TEST(PasswordHash, EmptyPasswordHashMatchesOnlyTheEmptyPassword)
{
    const std::string stored = HashPassword("");
    EXPECT_TRUE(VerifyPassword(stored, ""));
    EXPECT_FALSE(VerifyPassword(stored, " "));
}

TEST(PasswordHash, ClearValuesMatchByteForByte)
{
    struct TCase {
        std::string stored;
        std::string typed;
        bool matches;
    };
    // The last two rows differ only in their first byte, \xcf against \xef, capital and small П in
    // Windows-1251.
    const TCase cases[] = {
        { "Secret", "Secret", true },
        { "Secret", "secret", false },
        { "Secret", "Secret ", false },
        { "", "", true },
        { "", "x", false },
        { "a=b", "a=b", true },
        { "a=b", "a", false },
        { "\xcf\xe0\xf0\xee\xeb\xfc", "\xcf\xe0\xf0\xee\xeb\xfc", true },
        { "\xcf\xe0\xf0\xee\xeb\xfc", "\xef\xe0\xf0\xee\xeb\xfc", false },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(VerifyPassword(c.stored, c.typed), c.matches) << c.stored << " / " << c.typed;
}

TEST(PasswordHash, DamagedHashMatchesNothing)
{
    for (const std::string stored :
        { "$argon2id$", "$argon2id$v=19$m=65536,t=2,p=1$garbage", "$argon2id$$$$" }) {
        EXPECT_FALSE(VerifyPassword(stored, "")) << stored;
        // The text itself is no password either: its prefix rules out a comparison as a clear
        // value.
        EXPECT_FALSE(VerifyPassword(stored, stored)) << stored;
    }
}

} // namespace
