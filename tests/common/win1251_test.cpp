#include "common/win1251.h"

#include <gtest/gtest.h>

namespace {

TEST(Win1251, EveryByteSurvivesARoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const QString text = FromWin1251(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(ToWin1251(text), all);
}

// Every byte against the code page as Windows prints it: ASCII, then the
// row 0x80 to 0xBF, then А to я; 0x98, which has no letter, is U+0098.
TEST(Win1251, EveryByteIsTheCharacterOfTheCodePage)
{
    QString expected;
    for (char16_t c = 0; c < 0x80; ++c)
        expected += QChar(c);
    expected
        += QStringView(u"ЂЃ‚ѓ„…†‡€‰Љ‹ЊЌЋЏђ‘’“”•–—\u0098™љ›њќћџ\u00A0ЎўЈ¤Ґ¦§Ё©Є«¬\u00AD®Ї°±Ііґµ¶·ё№є»јЅѕї");
    expected += QStringView(u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя");
    ASSERT_EQ(expected.size(), 256);
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(FromWin1251(byte), expected.mid(b, 1));
        EXPECT_EQ(ToWin1251(expected.mid(b, 1)), byte);
        EXPECT_TRUE(IsWin1251Text(expected.mid(b, 1)));
    }
    // What a peer sends as a digit, a chat line or a user name.
    EXPECT_EQ(FromWin1251("7705"), QStringLiteral("7705"));
    EXPECT_EQ(FromWin1251("\xB8\xA8\xB9"), QStringLiteral("ёЁ№"));
}

// The neighbours of the code page's characters in Unicode are not in it:
// each becomes "?" and is no code-page text.
TEST(Win1251, CharactersBesideTheCodePageAreMissing)
{
    for (const char16_t missing : { u'\u0080', u'\u0097', u'\u0099', u'\u00A1', u'\u0400', u'\u040D',
             u'\u0450', u'\u045D', u'\u0492', u'\u20AB', u'\u2117', u'\u2123', u'\uFFFD' }) {
        SCOPED_TRACE(static_cast<int>(missing));
        EXPECT_EQ(ToWin1251(QString(QChar(missing))), "?");
        EXPECT_FALSE(IsWin1251Text(QString(QChar(missing))));
    }
}

TEST(Win1251, CyrillicAndMissingCharacters)
{
    EXPECT_EQ(ToWin1251(QStringLiteral("Привет")), "\xCF\xF0\xE8\xE2\xE5\xF2");
    EXPECT_EQ(FromWin1251("\xCF\xF0\xE8\xE2\xE5\xF2"), QStringLiteral("Привет"));
    // Characters the code page lacks become "?", one per character,
    // a character outside the basic plane included.
    EXPECT_EQ(
        ToWin1251(QStringLiteral("a漢b") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("c")), "a?b?c");
    // A lone surrogate, even at the very end, is a character too.
    EXPECT_EQ(ToWin1251(QStringLiteral("a") + QChar(0xD800)), "a?");
    EXPECT_EQ(ToWin1251(QString(QChar(0xDC00)) + QStringLiteral("b")), "?b");
    // The control character SUB itself is kept.
    EXPECT_EQ(ToWin1251(QStringLiteral("\x1A")), "\x1A");
}

} // namespace
