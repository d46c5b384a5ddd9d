#include "core/mycrypt_cipher.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(MyCrypt, EveryByteEncryptsToADifferentValueAndBack)
{
    std::set<int> values;
    for (int b = 0; b < 256; ++b) {
        const std::uint8_t e = TMyCrypt::EncryptByte(static_cast<std::uint8_t>(b));
        values.insert(e);
        EXPECT_EQ(TMyCrypt::DecryptByte(e), b);
    }
    EXPECT_EQ(values.size(), 256u);
}

TEST(MyCrypt, TextIsReversedAndRoundTripsEveryByte)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const std::string cipher = TMyCrypt::EncryptText(all);
    ASSERT_EQ(cipher.size(), all.size());
    // 255 was appended last, so reversal puts its cipher byte first.
    EXPECT_EQ(static_cast<std::uint8_t>(cipher.front()), TMyCrypt::EncryptByte(255));
    EXPECT_EQ(static_cast<std::uint8_t>(cipher.back()), TMyCrypt::EncryptByte(0));
    EXPECT_EQ(TMyCrypt::DecryptText(cipher), all);

    EXPECT_EQ(TMyCrypt::EncryptText(""), "");
    EXPECT_EQ(TMyCrypt::DecryptText(""), "");
    // The explicit length keeps the zero bytes; without it the string would end at the first one
    // and be empty.
    const std::string controls("\0\n\r\0", 4);
    EXPECT_EQ(TMyCrypt::DecryptText(TMyCrypt::EncryptText(controls)), controls);
}

TEST(MyCrypt, TwoBytesComeOutSwapped)
{
    const std::string cipher = TMyCrypt::EncryptText("xy");
    EXPECT_EQ(static_cast<std::uint8_t>(cipher[0]), TMyCrypt::EncryptByte('y'));
    EXPECT_EQ(static_cast<std::uint8_t>(cipher[1]), TMyCrypt::EncryptByte('x'));
}

} // namespace
