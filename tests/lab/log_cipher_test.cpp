/*
 * Checks the two conversions from displayed text back to raw bytes: splitting a chat log into its
 * messages, and reading bytes from their visible one-character forms.
 */
#include "lab/log_cipher.h"
#include "lab/shown_bytes.h"

#include <gtest/gtest.h>

namespace {

TEST(LogCipher, ChatMessagesAreTheLinesAfterEachEntryHeading)
{
    // A message runs from its heading to the next one, without its last CR LF; a CR LF inside it
    // becomes a single line feed. A received message equal to the one sent just before counts
    // once, but the same text received first and then sent counts twice.
    const struct {
        const char* what;
        QString log;
        std::vector<std::string> messages;
    } cases[] = {
        { "empty log", QString(), {} },
        { "one sent, one received",
            QStringLiteral(
                "21.12.2026 12:00:01 Отправленно:\r\nabc\r\n21.12.2026 12:00:02 Поступило:\r\nxyz\r\n"),
            { "abc", "xyz" } },
        { "control pictures and an empty message",
            QStringLiteral("21.12.2026 Отправленно:\r\na\u2400b\u2421\r\n21.12.2026 Поступило:\r\n\r\n"),
            { std::string("a\0b\x7f", 4), "" } },
        { "a line break inside a message", QStringLiteral("1 Поступило:\r\nab\r\ncd\r\n"), { "ab\ncd" } },
        { "typed lines before the first entry", QStringLiteral("заметка\r\n1 Поступило:\r\nq\r\n"), { "q" } },
        // A copy that talks to itself receives each message it sent at once.
        { "a copy talking to itself",
            QStringLiteral("1 Отправленно:\r\nabc\r\n2 Поступило:\r\nabc\r\n3 Отправленно:\r\nde\r\n"
                           "4 Поступило:\r\nde\r\n"),
            { "abc", "de" } },
        { "the peer saying the same twice", QStringLiteral("1 Поступило:\r\nab\r\n2 Поступило:\r\nab\r\n"),
            { "ab", "ab" } },
        { "an answer the same as the question",
            QStringLiteral("1 Поступило:\r\nda\r\n2 Отправленно:\r\nda\r\n"), { "da", "da" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChatMessagesOfLog(c.log), c.messages) << c.what;
}

TEST(LogCipher, ShownBytesReadBackToTheSameBytes)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const QString shown = ShownBytes(all);
    // One character per byte, with CR and LF shown as other characters so that they cannot be
    // mistaken for line ends.
    EXPECT_EQ(shown.size(), 256);
    EXPECT_FALSE(shown.contains(QLatin1Char('\r')) || shown.contains(QLatin1Char('\n')));
    EXPECT_EQ(BytesFromShown(shown), all);
}

} // namespace
