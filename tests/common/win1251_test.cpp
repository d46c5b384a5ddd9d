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
