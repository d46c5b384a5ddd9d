#include "common/namevalue_file.h"

#include "common/app_error.h"
#include "common/file_io.h"
#include "common/win1251.h"

#include <QDir>
#include <QTemporaryDir>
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
    EXPECT_EQ(list.IndexOf("hOsT"), 1u);
    EXPECT_EQ(list.Value(ToWin1251(QStringLiteral("иМЯ"))), ToWin1251(QStringLiteral("кириллица")));
    EXPECT_EQ(list.Value("key"), "a=b");
    EXPECT_EQ(list.Value("blank"), " x ");
    EXPECT_EQ(list.Value("blank "), std::nullopt);
    EXPECT_EQ(list.Value("# comment"), std::nullopt);
}

TEST(NameValueList, SetReplacesAppendsAndRemoves)
{
    auto list = TNameValueList::Parse("# keep\nhost=a\nHost=b\nport=1");
    list.Set("Host", "c"); // replaces the first, spelled as given
    list.Set("ServerPort", "7"); // appends
    list.Set("port", ""); // removes
    list.Set("missing", ""); // nothing to remove
    EXPECT_EQ(list.Serialize(), "# keep\r\nHost=c\r\nHost=b\r\nServerPort=7\r\n");
}

TEST(NameValueList, SavesAndLoadsExactBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("net.cfg"));
    TNameValueList(Lines { "Host=localhost", "", "x" }).Save(path);
    EXPECT_EQ(ReadWholeFile(path), "Host=localhost\r\n\r\nx\r\n");
    EXPECT_EQ(TNameValueList::Load(path).Lines(), (Lines { "Host=localhost", "", "x" }));
}

TEST(NameValueList, MissingFileNamesItsFullPath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("net.cfg"));
    try {
        TNameValueList::Load(path);
        FAIL() << "no error";
    } catch (const TAppError& error) {
        EXPECT_EQ(error.Message(),
            QStringLiteral("Cannot open file \"%1\". No such file or directory")
                .arg(QDir::toNativeSeparators(path)));
    }
}

TEST(SplitEntry, NameBeforeTheFirstEquals)
{
    const auto entry = SplitEntry("=a=b");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Name, "");
    EXPECT_EQ(entry->Value, "a=b");
    EXPECT_FALSE(SplitEntry("no entry"));
}

} // namespace
