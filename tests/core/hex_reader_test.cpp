/*
 * Checks the reading of hex text into bytes, from the value of a single digit up to whole logs
 * with mixed separators. Valid input must give exactly the listed bytes and no error; invalid
 * input must give no bytes and name the first bad token with its place.
 */
#include "core/hex_digit.h"
#include "core/hex_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HexDigit, BothCasesAndNothingElse)
{
    // The refused characters include the direct neighbours of the three valid ranges: / and :
    // around the digits, @ and G around A to F, ` and g around a to f. 0xC0 is negative where char
    // is signed, so it must not slip through a comparison or an index.
    const std::pair<char, int> cases[] = { { '0', 0 }, { '9', 9 }, { 'a', 10 }, { 'F', 15 }, { 'f', 15 },
        { 'A', 10 }, { 'g', -1 }, { 'G', -1 }, { '/', -1 }, { ':', -1 }, { '@', -1 }, { '`', -1 },
        { ' ', -1 }, { '\0', -1 }, { '\xC0', -1 } };
    for (const auto& [c, value] : cases)
        EXPECT_EQ(HexDigit(c), value) << int(c);
}

TEST(HexReader, AcceptsTheLogFormsAndPlainHexInAnyMix)
{
    // The expected bytes are a std::string because one case contains a zero byte, which would end
    // a plain C string; that case also passes its length of 3.
    const struct {
        const char* text;
        std::string bytes;
    } cases[] = {
        { "", "" },
        { " \r\n\t", "" },
        { "#21 #6A", "\x21\x6A" },
        { "#21\r\n#6A\r\n", "\x21\x6A" },
        { "#21\n#6A\n#0D", "\x21\x6A\x0D" },
        { "21 6A", "\x21\x6A" },
        { "216A", "\x21\x6A" },
        { "#216a", "\x21\x6A" },
        { "ff,00, 7f", std::string("\xFF\x00\x7F", 3) },
        { "#21 6A\r\n0d0A  #ff", "\x21\x6A\x0D\x0A\xFF" },
    };
    for (const auto& c : cases) {
        const THexReadResult result = ReadHexBytes(c.text);
        EXPECT_FALSE(result.Error) << c.text;
        EXPECT_EQ(result.Bytes, c.bytes) << c.text;
    }
}

TEST(HexReader, RefusesTheFirstBadTokenAndSaysWhere)
{
    const struct {
        const char* text;
        const char* token;
        std::size_t offset;
        std::size_t line;
    } cases[] = {
        { "#2", "#2", 0, 1 },
        { "21A", "21A", 0, 1 },
        { "#", "#", 0, 1 },
        { "##21", "##21", 0, 1 },
        { "0x21", "0x21", 0, 1 },
        { "#21 #6G #ZZ", "#6G", 4, 1 },
        { "#21\r\n#6A\r\nпривет\r\n", "привет", 10, 3 },
        { "#21\rzz", "zz", 4, 2 },
        { "#21\n\n#-1", "#-1", 5, 3 },
        { "21;6A", "21;6A", 0, 1 },
    };
    for (const auto& c : cases) {
        const THexReadResult result = ReadHexBytes(c.text);
        ASSERT_TRUE(result.Error) << c.text;
        EXPECT_EQ(result.Error->Token, c.token) << c.text;
        EXPECT_EQ(result.Error->Offset, c.offset) << c.text;
        EXPECT_EQ(result.Error->Line, c.line) << c.text;
        // Bytes read before the bad token are dropped too, so a caller never gets half a log.
        EXPECT_TRUE(result.Bytes.empty()) << c.text;
    }
}

} // namespace
