#include "common/namevalue_file.h"

#include "common/app_error.h"
#include "common/file_io.h"
#include "common/win1251.h"
#include "platform/system_error.h"

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

struct TParseCase {
    std::string Text;
    Lines Expected;
};

class NameValueParse : public ::testing::TestWithParam<TParseCase> { };

TEST_P(NameValueParse, SplitsLines)
{
    EXPECT_EQ(TNameValueList::Parse(GetParam().Text).Lines(), GetParam().Expected);
}

// Each break ends one line, so "a=1\n\r\nb" has an LF, then a CRLF that closes an empty line, then
// "b". Text after the last break counts as a line only if it isn't empty. The explicit length 14
// is needed to carry the byte 0 and the bytes after it; a plain literal would stop at the 0.
INSTANTIATE_TEST_SUITE_P(LineEnds, NameValueParse,
    ::testing::Values(TParseCase { "a=1\r\nb=2\r\n", { "a=1", "b=2" } },
        TParseCase { "a=1\nb=2\n", { "a=1", "b=2" } }, TParseCase { "a=1\rb=2\r", { "a=1", "b=2" } },
        TParseCase { "a=1\r\nb=2", { "a=1", "b=2" } }, TParseCase { "a=1\n\r\nb", { "a=1", "", "b" } },
        TParseCase { "a=1\r\rb", { "a=1", "", "b" } },
        TParseCase { std::string("a=1\r\nb=2\0c=3\r\n", 14), { "a=1", "b=2" } }, TParseCase { "", {} },
        TParseCase { "\r\n", { "" } }));

TEST(NameValueList, FirstOfSeveralNamesCountsWithoutRegardToCase)
{
    const auto list = TNameValueList::Parse(ToWin1251(QStringLiteral(
        "# comment\r\nhost=first\r\nHOST=second\r\nИмя=кириллица\r\nkey=a=b\r\nblank= x \r\n")));
    EXPECT_EQ(list.Value("Host"), "first");
    // The index counts every line, so the comment is 0 and the first host line is 1.
    EXPECT_EQ(list.IndexOf("hOsT"), 1u);
    EXPECT_EQ(list.Value(ToWin1251(QStringLiteral("иМЯ"))), ToWin1251(QStringLiteral("кириллица")));
    EXPECT_EQ(list.Value("key"), "a=b");
    EXPECT_EQ(list.Value("blank"), " x ");
    // Spaces belong to the name and the value as they stand, so "blank " is another name than
    // "blank".
    EXPECT_EQ(list.Value("blank "), std::nullopt);
    EXPECT_EQ(list.Value("# comment"), std::nullopt);
}

TEST(NameValueList, SetReplacesAppendsAndRemoves)
{
    auto list = TNameValueList::Parse("# keep\nhost=a\nHost=b\nport=1\nPORT=2");
    list.Set("Host", "c"); // replaces the first, spelled as given
    list.Set("ServerPort", "7"); // appends
    list.Set("port", ""); // removes every line of the name
    list.Set("missing", ""); // nothing to remove
    EXPECT_EQ(list.Serialize(), "# keep\r\nHost=c\r\nHost=b\r\nServerPort=7\r\n");
}

TEST(NameValueList, SavesAndLoadsExactBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("net.cfg"));
    TNameValueList(Lines { "Host=localhost", "", "x" }).Save(path);
    EXPECT_EQ(ReadWholeFile(path), "Host=localhost\r\n\r\nx\r\n");
    // The inner parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(TNameValueList::Load(path).Lines(), (Lines { "Host=localhost", "", "x" }));
}

// The reader drops a byte-order mark an editor put first; a first name that
// merely begins with the same bytes ("п»ї" in Windows-1251) is kept whole.
TEST(NameValueList, AFirstNameBeginningLikeAByteOrderMarkReadsBackWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("net.cfg"));
    // A hex escape takes in every hex digit that follows, so a name put straight after \xBF must
    // not begin with 0-9 or a-f. The third case starts with the three bytes twice, and both must
    // come back.
    for (const Lines& lines : { Lines { "\xEF\xBB\xBFHost=a" }, Lines { "\xEF\xBB\xBF=" },
             Lines { "\xEF\xBB\xBF\xEF\xBB\xBFx", "y" } }) {
        TNameValueList(lines).Save(path);
        EXPECT_EQ(TNameValueList::Load(path).Lines(), lines) << lines.front();
    }
    TNameValueList(Lines { "Host=a" }).Save(path);
    EXPECT_EQ(ReadWholeFile(path), "Host=a\r\n") << "no mark where none is needed";
}

TEST(NameValueList, MissingFileNamesItsFullPath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("net.cfg"));
    try {
        TNameValueList::Load(path);
        FAIL() << "no error";
    } catch (const TAppError& error) {
        // The reason is the system's own text for a file that is not there
        // (ENOENT, and ERROR_FILE_NOT_FOUND on Windows: both are 2).
        EXPECT_EQ(error.Message(),
            QStringLiteral("Cannot open file \"%1\". %2")
                .arg(QDir::toNativeSeparators(path), SystemErrorText(ENOENT)));
    }
}

TEST(SplitEntry, NameBeforeTheFirstEquals)
{
    const auto entry = SplitEntry("=a=b");
    // An empty name still makes an entry; only text without "=" gives none. The check must be
    // fatal because the result is dereferenced next.
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Name, "");
    EXPECT_EQ(entry->Value, "a=b");
    EXPECT_FALSE(SplitEntry("no entry"));
}

// A byte 0 ends what is read, but what follows it is no reader's to drop:
// a save writes it back unchanged after the rewritten lines.
TEST(NameValueList, SaveKeepsTheBytesFromAByteZeroOn)
{
    struct TCase {
        std::string Text;
        Lines Expected;
        std::string Saved; // after Set("Host", "h")
    };
    // The lengths count the bytes 0 too: 6 + 2 + 1 + 6 + 2 = 17 in the first case. In the second,
    // "Host=a" lies behind the zeros and is not found, so Set appends a line after "x", which also
    // gains its CRLF.
    const TCase cases[] = {
        { std::string("Host=a\r\n\0User=b\r\n", 17), { "Host=a" },
            std::string("Host=h\r\n\0User=b\r\n", 17) },
        { std::string("x\0\0Host=a", 9), { "x" }, std::string("x\r\nHost=h\r\n\0\0Host=a", 19) },
        { std::string("\0", 1), {}, std::string("Host=h\r\n\0", 9) },
        { "Host=a", { "Host=a" }, "Host=h\r\n" },
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("net.cfg"));
    for (const TCase& c : cases) {
        WriteFileAtomic(path, c.Text);
        auto list = TNameValueList::Load(path);
        EXPECT_EQ(list.Lines(), c.Expected);
        list.Set("Host", "h");
        list.Save(path);
        EXPECT_EQ(ReadWholeFile(path), c.Saved);
    }
}

// Names are equal exactly when their text is, compared without regard to
// case: every pair of characters of the code page.
TEST(NameValueList, NamesCompareAsTheirTextWithoutRegardToCase)
{
    int equalPairs = 0;
    // The counters are int because a char could never reach 256 and the loop would not end.
    for (int a = 0; a < 256; ++a) {
        const std::string first(1, static_cast<char>(a));
        for (int b = 0; b < 256; ++b) {
            const std::string second(1, static_cast<char>(b));
            const bool equal = FromWin1251(first).compare(FromWin1251(second), Qt::CaseInsensitive) == 0;
            ASSERT_EQ(NamesEqual(first, second), equal) << a << ' ' << b;
            ASSERT_EQ(NameKey(first) == NameKey(second), equal) << a << ' ' << b;
            equalPairs += equal ? 1 : 0;
        }
    }
    // 256 characters equal themselves, and 26 Latin and 32 Cyrillic letters pair up in both
    // orders, which makes 372. Letters outside those ranges, such as Ё, must push the count above
    // that.
    EXPECT_GT(equalPairs, 256 + 2 * 26 + 2 * 32) << "Latin and Cyrillic letters pair up";
    EXPECT_TRUE(NamesEqual(ToWin1251(QStringLiteral("ИвАн ёЖ")), ToWin1251(QStringLiteral("иВаН ЁЖ"))));
    EXPECT_FALSE(NamesEqual("ab", "abc"));
}

} // namespace
