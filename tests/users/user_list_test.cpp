/*
 * Checks how login.psw is read, searched and written back, down to its bytes. Tests write raw
 * bytes through the fixture or build rows by hand, call the load and save functions, and compare
 * the entries or the file's new text. LoadUserList gives the entries as a flat list, repeats
 * included, while LoadUserFile splits the same file into editable rows and a Rest of hidden lines.
 * Passing both parts to SaveUserList carries the hidden lines over.
 */
#include "users/user_list.h"

#include "common/app_error.h"
#include "users/password_hash.h"
#include "users_test_support.h"

#include <QDir>

namespace {

// Windows-1251: "ИВАН", "иван", "Пароль".
const std::string kIvanUpper = "\xc8\xc2\xc0\xcd";
// Each byte is the upper-case one plus 0x20, as 0xC8 becomes 0xE8; folding ASCII letters alone
// would not match the two.
const std::string kIvanLower = "\xe8\xe2\xe0\xed";
const std::string kParol = "\xcf\xe0\xf0\xee\xeb\xfc";

using UserList = TUsersTest;

TEST_F(UserList, LineBreaksOfEveryKindReadAlike)
{
    // "note" has no "=" and so gives no entry. The last sample passes its length because a plain C
    // string would end at the NUL; Eve, who stands behind that NUL, must not be read.
    const std::string files[] = {
        "Alice=Secret\r\nBob=a=b\r\n\r\nnote\r\n",
        "Alice=Secret\nBob=a=b\n\nnote\n",
        "Alice=Secret\rBob=a=b\r\rnote",
        "Alice=Secret\r\nBob=a=b\n\rnote",
        std::string("Alice=Secret\r\nBob=a=b\r\n\r\nnote\r\n\0Eve=x\r\n", 40),
    };
    for (const std::string& bytes : files) {
        WriteLoginFile(bytes);
        const TUserList list = LoadUserList();
        ASSERT_EQ(list.size(), 2u) << bytes;
        EXPECT_EQ(list[0].Name, "Alice");
        EXPECT_EQ(list[0].Stored, "Secret");
        EXPECT_EQ(list[1].Name, "Bob");
        EXPECT_EQ(list[1].Stored, "a=b") << "everything after the first \"=\" is the value";
    }
}

TEST_F(UserList, FindUserIgnoresCaseAndTakesTheFirstEntry)
{
    // The name in " =blank" is one space and the one in "=" is empty; both can be found. Names are
    // not trimmed or matched by prefix, so "Alice " and "Alic" find nothing.
    WriteLoginFile(
        "Alice=Secret\r\n" + kIvanUpper + "=" + kParol + "\r\n =blank\r\n=\r\nbob=first\r\nBOB=second\r\n");
    const TUserList list = LoadUserList();

    struct TCase {
        std::string name;
        std::optional<std::string> stored; // nothing: no such user
    };
    const TCase cases[] = {
        { "alice", "Secret" },
        { "ALICE", "Secret" },
        { kIvanLower, kParol },
        { "Bob", "first" },
        { "", "" },
        { " ", "blank" },
        { "Alic", std::nullopt },
        { "Alice ", std::nullopt },
    };
    for (const TCase& c : cases) {
        const auto entry = FindUser(list, c.name);
        ASSERT_EQ(entry.has_value(), c.stored.has_value()) << c.name;
        if (entry) {
            EXPECT_EQ(entry->Stored, *c.stored) << c.name;
        }
    }
}

TEST_F(UserList, MissingOrEmptyFile)
{
    // The fresh directory has no login.psw yet, which is an error, whereas a file of zero bytes is
    // a valid list without entries.
    EXPECT_THROW(LoadUserList(), TAppError);
    EXPECT_THROW(LoadUserFile(), TAppError);
    WriteLoginFile("");
    EXPECT_TRUE(LoadUserList().empty());
}

TEST_F(UserList, RegistrationShowsEachNameOnceAndKeepsTheRest)
{
    // Seven lines become four rows and three hidden lines: ALICE=2 repeats Alice in another case,
    // and the other two have no "=". The last line break starts no further line.
    WriteLoginFile("Alice=1\r\n\r\nnote\r\n=e1\r\nALICE=2\r\n=e2\r\nBob=3\r\n");
    const TUserFile file = LoadUserFile();

    ASSERT_EQ(file.Rows.size(), 4u);
    EXPECT_EQ(file.Rows[0].Entry.Name, "Alice");
    EXPECT_EQ(file.Rows[1].Entry.Stored, "e1");
    EXPECT_EQ(file.Rows[2].Entry.Stored, "e2") << "empty names may repeat";
    EXPECT_EQ(file.Rows[3].Entry.Name, "Bob");
    for (const TUserRow& row : file.Rows)
        EXPECT_TRUE(row.FromFile);
    EXPECT_EQ(file.Rest.HiddenLines, (std::vector<std::string> { "", "note", "ALICE=2" }));
}

TEST_F(UserList, SaveHashesClearValuesAndKeepsHashes)
{
    const std::string aliceHash = HashPassword("Secret");
    // Three kinds of stored value: a hash to keep, a clear value, and an empty one, which is
    // hashed as well. The bare \n breaks come back as \r\n.
    WriteLoginFile("Alice=" + aliceHash + "\nBob=a=b\nCarol=");
    std::vector<TUserRow> rows = LoadUserFile().Rows;
    rows.emplace_back(TUserEntry { "Dave", "" }, false);
    rows.back().NewPassword = "dave's";
    rows.emplace_back(); // an empty row is not written

    SaveUserList(rows);

    const std::string text = ReadLoginFile();
    EXPECT_TRUE(text.starts_with("Alice=" + aliceHash + "\r\n")) << "hashes stay byte for byte";
    EXPECT_TRUE(text.ends_with("\r\n"));
    const TUserList saved = LoadUserList();
    // Five rows went in and the blank one is gone. The check also keeps the loop within the four
    // logins.
    ASSERT_EQ(saved.size(), 4u);
    const std::pair<const char*, const char*> logins[]
        = { { "Alice", "Secret" }, { "Bob", "a=b" }, { "Carol", "" }, { "Dave", "dave's" } };
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(saved[i].Name, logins[i].first);
        EXPECT_TRUE(IsPasswordHash(saved[i].Stored)) << saved[i].Stored;
        EXPECT_TRUE(VerifyPassword(saved[i].Stored, logins[i].second)) << logins[i].first;
    }
    EXPECT_EQ(text.find("a=b"), std::string::npos);
    EXPECT_EQ(text.find("dave's"), std::string::npos);
}

// "п»їВася" in Windows-1251 begins with the bytes of a UTF-8 byte-order mark,
// which the reader drops; saved as the first row the user keeps the name.
TEST_F(UserList, AFirstNameBeginningLikeAByteOrderMarkIsSavedWhole)
{
    const std::string name = "\xEF\xBB\xBF\xC2\xE0\xF1\xFF";
    std::vector<TUserRow> rows;
    rows.emplace_back(TUserEntry { name, "pass" }, false);
    rows.emplace_back(TUserEntry { "Bob", "b" }, false);

    SaveUserList(rows);

    const TUserList saved = LoadUserList();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].Name, name);
    EXPECT_TRUE(VerifyPassword(saved[0].Stored, "pass"));
    ASSERT_EQ(LoadUserFile().Rows.size(), 2u);
    EXPECT_EQ(LoadUserFile().Rows[0].Entry.Name, name);

    // A mark an editor put first: the login knows the name the dialog shows.
    WriteLoginFile("\xEF\xBB\xBF"
                   "Alice=a\r\n");
    // The same three bytes are dropped here but kept above, so a save cannot simply start the file
    // with such a name.
    ASSERT_EQ(LoadUserList().size(), 1u);
    EXPECT_EQ(LoadUserList()[0].Name, "Alice");
    EXPECT_EQ(LoadUserFile().Rows[0].Entry.Name, "Alice");
}

TEST_F(UserList, SaveKeepsHiddenLinesAfterTheRows)
{
    // Values beginning with $argon2id$ are written back unchanged even when as short as these, so
    // the expected file can be spelled out.
    WriteLoginFile(
        "Alice=$argon2id$a\r\nnote\r\nBob=$argon2id$b\r\n\r\nALICE=$argon2id$c\r\nbob=$argon2id$d\r\n");
    TUserFile file = LoadUserFile();
    ASSERT_EQ(file.Rows.size(), 2u);
    file.Rows.erase(file.Rows.begin() + 1); // Bob deleted: his later entry must not let him in

    SaveUserList(file.Rows, file.Rest);

    // ALICE stays because the Alice row is still there; bob=$argon2id$d goes with the deleted Bob.
    EXPECT_EQ(ReadLoginFile(), "Alice=$argon2id$a\r\nnote\r\n\r\nALICE=$argon2id$c\r\n");
}

TEST_F(UserList, HiddenRepeatedClearValueIsHashed)
{
    WriteLoginFile("Alice=$argon2id$a\r\nalice=second\r\n");
    const TUserFile file = LoadUserFile();

    SaveUserList(file.Rows, file.Rest);

    const std::string text = ReadLoginFile();
    EXPECT_TRUE(text.starts_with("Alice=$argon2id$a\r\nalice=$argon2id$")) << text;
    EXPECT_EQ(text.find("second"), std::string::npos);
    // LoadUserList keeps the repeat as a second entry; FindUser would stop at the first Alice.
    EXPECT_TRUE(VerifyPassword(LoadUserList().at(1).Stored, "second"));
}

TEST_F(UserList, FailedSaveReportsTheFile)
{
    // A folder of that name makes opening for writing fail even for a superuser, whom file
    // permissions would not stop.
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("login.psw")));
    try {
        SaveUserList({ TUserRow(TUserEntry { "Alice", "$argon2id$a" }, true) });
        FAIL() << "saving over a folder must fail";
    } catch (const TAppError& error) {
        const QString path
            = QDir::toNativeSeparators(QDir::current().absoluteFilePath(QStringLiteral("login.psw")));
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(path)))
            << error.Message().toStdString();
    }
}

} // namespace
