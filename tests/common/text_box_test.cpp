/*
 * Checks helpers that treat one string as lines separated by CRLF: counting, adding and removing
 * lines, turning lone breaks into pairs and making control characters visible. Each takes a text
 * and returns its result.
 */
#include "common/text_box.h"

#include <gtest/gtest.h>

namespace {

const QString A = QStringLiteral("A");

TEST(TextBox, LineCountLeavesOutTheEmptyRemainder)
{
    EXPECT_EQ(TextBox::LineCount(QString()), 0);
    EXPECT_EQ(TextBox::LineCount(QStringLiteral("#41\r\n#42\r\n")), 2);
    EXPECT_EQ(TextBox::LineCount(QStringLiteral("#41\r\n#42")), 2);
    EXPECT_EQ(TextBox::LineCount(QStringLiteral("\r\n\r\n")), 2);
}

TEST(TextBox, AddLineBreaksBeforeOrAfter)
{
    EXPECT_EQ(TextBox::AddLine(QString(), A), QStringLiteral("A\r\n"));
    EXPECT_EQ(TextBox::AddLine(QStringLiteral("x\r\n"), A), QStringLiteral("x\r\nA\r\n"));
    // Text that doesn't end in a break gets one before the new line and none after it; otherwise
    // the break follows the new line.
    EXPECT_EQ(TextBox::AddLine(QStringLiteral("typed"), A), QStringLiteral("typed\r\nA"));
    EXPECT_EQ(TextBox::AddLine(QString(), QString()), QStringLiteral("\r\n"));
}

TEST(TextBox, RemoveLineTakesItsBreak)
{
    const QString text = QStringLiteral("a\r\nb\r\nc");
    EXPECT_EQ(TextBox::RemoveLine(text, 0), QStringLiteral("b\r\nc"));
    EXPECT_EQ(TextBox::RemoveLine(text, 1), QStringLiteral("a\r\nc"));
    EXPECT_EQ(TextBox::RemoveLine(text, 2), QStringLiteral("a\r\nb\r\n"));
    // An index outside the lines, past the end or negative, leaves the text unchanged.
    EXPECT_EQ(TextBox::RemoveLine(text, 3), text);
    EXPECT_EQ(TextBox::RemoveLine(text, -1), text);
}

TEST(TextBox, LoneBreaksBecomePairs)
{
    // LF followed by CR is two breaks, not a pair, so an empty line appears between d and e.
    EXPECT_EQ(TextBox::NormalizeLineBreaks(QStringLiteral("a\rb\nc\r\nd\n\re")),
        QStringLiteral("a\r\nb\r\nc\r\nd\r\n\r\ne"));
}

TEST(TextBox, ControlCharactersBecomeVisible)
{
    const QString text = QString(QChar(0)) + QStringLiteral("\x01\x1F\r\n\x7F z");
    EXPECT_EQ(TextBox::ShowControlCharacters(text), QStringLiteral("\u2400\u2401\u241F\r\n\u2421 z"));
}

} // namespace
