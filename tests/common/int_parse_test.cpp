#include "common/int_parse.h"

#include "common/app_error.h"

#include <gtest/gtest.h>

namespace {

struct TIntCase {
    std::string Text;
    std::optional<std::int32_t> Expected;
};

class IntParse : public ::testing::TestWithParam<TIntCase> { };

TEST_P(IntParse, ReadsLikeThePlatform)
{
    EXPECT_EQ(TryStrToInt(GetParam().Text), GetParam().Expected) << '"' << GetParam().Text << '"';
}

INSTANTIATE_TEST_SUITE_P(Table, IntParse,
    ::testing::Values(TIntCase { "12", 12 }, TIntCase { " 12", 12 }, TIntCase { "12 ", std::nullopt },
        TIntCase { "+7", 7 }, TIntCase { "-7", -7 }, TIntCase { "007", 7 }, TIntCase { "$FFFFFFFF", -1 },
        TIntCase { "$1f", 31 }, TIntCase { "0x7FFFFFFF", 2147483647 }, TIntCase { "0X10", 16 },
        TIntCase { "x10", 16 }, TIntCase { "X10", 16 }, TIntCase { "$000000001", 1 },
        TIntCase { "$100000000", std::nullopt }, TIntCase { "2147483647", 2147483647 },
        TIntCase { "2147483648", std::nullopt }, TIntCase { "-2147483648", INT32_MIN },
        TIntCase { "-2147483649", std::nullopt }, TIntCase { "99999999999999999999", std::nullopt },
        TIntCase { "", std::nullopt }, TIntCase { " ", std::nullopt }, TIntCase { "+", std::nullopt },
        TIntCase { "$", std::nullopt }, TIntCase { "0x", std::nullopt }, TIntCase { "1x", std::nullopt },
        TIntCase { "- 1", std::nullopt }, TIntCase { "1.0", std::nullopt }, TIntCase { "$G", std::nullopt }));

TEST(StrToInt, RefusalQuotesTheValue)
{
    try {
        StrToInt("7705 ");
        FAIL() << "no error";
    } catch (const TAppError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("'7705 ' is not a valid integer value"));
    }
    EXPECT_THROW(StrToInt(""), TAppError);
    EXPECT_EQ(StrToInt("$10"), 16);
}

} // namespace
