/*
 * Drives TUserGrid the way a user would, with cursor moves, inserts, deletions and committed cell
 * text, then looks at the rows and the cursor. The commits act on the current row, so a test moves
 * there first. Moving has effects of its own: Down may append a row, and leaving an empty row
 * removes it, which shifts the rows below. Names are Windows-1251 bytes, while error messages are
 * compared as UTF-8.
 */
#include "users/user_grid.h"

#include "common/app_error.h"

#include <gtest/gtest.h>

namespace {

constexpr int Name = TUserGrid::NameColumn;
constexpr int Password = TUserGrid::PasswordColumn;

// The flag true marks each row as read from the file, which is what makes it show a mask before a
// password is typed.
std::vector<TUserRow> FileRows(std::initializer_list<TUserEntry> entries)
{
    std::vector<TUserRow> rows;
    for (const TUserEntry& entry : entries)
        rows.emplace_back(entry, true);
    return rows;
}

std::vector<std::string> Names(const TUserGrid& grid)
{
    std::vector<std::string> names;
    for (const TUserRow& row : grid.Rows())
        names.push_back(row.Entry.Name);
    return names;
}

std::string ErrorOf(auto&& action)
{
    try {
        action();
    } catch (const TAppError& error) {
        return error.Message().toStdString();
    }
    return "<none>";
}

using Names_ = std::vector<std::string>;

TEST(UserGrid, StartsOnTheFirstPasswordCellAndAlwaysShowsARow)
{
    const TUserGrid filled(FileRows({ { "alice", "x" }, { "bob", "" } }));
    EXPECT_EQ(filled.CurrentRow(), 0);
    EXPECT_EQ(filled.CurrentColumn(), Password);

    TUserGrid empty({});
    ASSERT_EQ(empty.RowCount(), 1);
    EXPECT_TRUE(empty.Row(0).IsEmpty());
    EXPECT_FALSE(empty.ShowsMask(0));

    // Typing into that row creates the first user.
    empty.MoveTo(0, Name);
    empty.CommitName("carol");
    EXPECT_EQ(Names(empty), Names_ { "carol" });
}

TEST(UserGrid, MaskOnlyWhereThereIsAPassword)
{
    TUserGrid grid(FileRows({ { "alice", "" } }));
    // The only row is also the last, so this appends row 1 and makes it current; the name goes
    // there.
    grid.Down();
    grid.CommitName("bob");
    EXPECT_TRUE(grid.ShowsMask(0)) << "a row from the file shows the mask, even with an empty clear value";
    EXPECT_FALSE(grid.ShowsMask(1)) << "a new row has no password yet";
    grid.MoveTo(1, Password);
    grid.CommitPassword("");
    EXPECT_FALSE(grid.ShowsMask(1)) << "an empty typed password is no password";
    grid.CommitPassword("pw");
    EXPECT_TRUE(grid.ShowsMask(1));
    EXPECT_EQ(grid.Row(1).NewPassword, "pw");
}

TEST(UserGrid, InsertAddsAnEmptyRowAboveANamedRow)
{
    TUserGrid grid(FileRows({ { "alice", "x" }, { "bob", "y" } }));
    grid.MoveTo(1, Password);
    grid.Insert();
    // The new row takes index 1 and pushes bob to 2. The cursor keeps its row but changes to the
    // name column.
    EXPECT_EQ(Names(grid), (Names_ { "alice", "", "bob" }));
    EXPECT_EQ(grid.CurrentRow(), 1);
    EXPECT_EQ(grid.CurrentColumn(), Name);

    grid.Insert();
    EXPECT_EQ(grid.RowCount(), 3) << "no insert above a row without a name";
}

TEST(UserGrid, DownOnTheLastRowAppendsOnlyBelowANamedRow)
{
    TUserGrid grid(FileRows({ { "alice", "x" }, { "bob", "y" } }));
    grid.Down();
    EXPECT_EQ(grid.CurrentRow(), 1);
    EXPECT_EQ(grid.RowCount(), 2);
    grid.Down();
    EXPECT_EQ(Names(grid), (Names_ { "alice", "bob", "" }));
    EXPECT_EQ(grid.CurrentRow(), 2);
    // Row 2 has no name yet, so nothing is appended and the cursor stays.
    grid.Down();
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.CurrentRow(), 2);
}

TEST(UserGrid, LeavingAnEmptyRowRemovesIt)
{
    TUserGrid grid(FileRows({ { "alice", "x" }, { "bob", "y" } }));
    grid.Insert(); // above alice
    grid.MoveTo(2, Name); // onto bob, who moves up to row 1
    EXPECT_EQ(Names(grid), (Names_ { "alice", "bob" }));
    EXPECT_EQ(grid.CurrentRow(), 1);

    // Down appends an empty row 2, and Up leaves it again, which removes it.
    grid.Down();
    grid.Up();
    EXPECT_EQ(Names(grid), (Names_ { "alice", "bob" }));

    // A row without a name but with a password is no empty row.
    grid.Down();
    grid.MoveTo(2, Password);
    grid.CommitPassword("pw");
    grid.Up();
    EXPECT_EQ(Names(grid), (Names_ { "alice", "bob", "" }));
}

TEST(UserGrid, FileRowWithEmptyNameAndValueIsAnEmptyRow)
{
    TUserGrid grid(FileRows({ { "", "" }, { "bob", "y" } }));
    // The cursor starts on the empty row 0, so Down leaves and removes it, and bob is the only row
    // left.
    grid.Down();
    EXPECT_EQ(Names(grid), Names_ { "bob" });
}

TEST(UserGrid, CtrlDeleteRemovesTheCurrentRow)
{
    TUserGrid grid(FileRows({ { "alice", "x" }, { "bob", "y" } }));
    grid.MoveTo(1, Name);
    grid.DeleteCurrent();
    EXPECT_EQ(Names(grid), Names_ { "alice" });
    // The deleted row was the last, so the cursor falls back to the row above.
    EXPECT_EQ(grid.CurrentRow(), 0);
    grid.DeleteCurrent();
    ASSERT_EQ(grid.RowCount(), 1) << "the grid always shows one row";
    EXPECT_TRUE(grid.Row(0).IsEmpty());
}

TEST(UserGrid, RenamingKeepsThePassword)
{
    TUserGrid grid(FileRows({ { "alice", "stored" }, { "bob", "y" } }));
    grid.MoveTo(1, Password);
    grid.CommitPassword("typed");
    grid.MoveTo(0, Name);
    grid.CommitName("Alicia");
    grid.MoveTo(1, Name);
    grid.CommitName("Robert");
    // A password from the file lies in Entry.Stored and a typed one in NewPassword; a new name
    // must disturb neither.
    EXPECT_EQ(grid.Row(0).Entry.Stored, "stored");
    EXPECT_EQ(grid.Row(1).NewPassword, "typed");
    EXPECT_EQ(Names(grid), (Names_ { "Alicia", "Robert" }));
}

TEST(UserGrid, RefusesARepeatedName)
{
    // Windows-1251 "ИВАН" and "иван".
    TUserGrid grid(
        FileRows({ { "alice", "x" }, { "\xc8\xc2\xc0\xcd", "y" }, { "", "a" }, { "carol", "z" } }));
    grid.MoveTo(3, Name);
    EXPECT_EQ(ErrorOf([&] { grid.CommitName("ALICE"); }), "A key with the name of \"ALICE\" already exists");
    // Case is ignored for Cyrillic letters too, and the message quotes the name as typed, not as
    // listed.
    EXPECT_EQ(ErrorOf([&] { grid.CommitName("\xe8\xe2\xe0\xed"); }),
        "A key with the name of \"иван\" already exists");
    EXPECT_EQ(grid.Row(3).Entry.Name, "carol") << "the row keeps its previous name";

    // Row 2 has an empty name already, so this makes a second one.
    EXPECT_EQ(ErrorOf([&] { grid.CommitName(""); }), "<none>") << "empty names may repeat";
    EXPECT_EQ(ErrorOf([&] { grid.CommitName("Carol"); }), "<none>") << "its own name in other letters";
}

TEST(UserGrid, RefusesEqualsSignInAName)
{
    TUserGrid grid(FileRows({ { "alice", "x" } }));
    grid.MoveTo(0, Name);
    // The static check needs no row and changes none; CommitName applies the same rule before it
    // stores the text.
    EXPECT_EQ(ErrorOf([&] { TUserGrid::CheckNameText("a=b"); }), "Key may not contain equals sign (\"=\")");
    EXPECT_EQ(ErrorOf([&] { grid.CommitName("="); }), "Key may not contain equals sign (\"=\")");
    EXPECT_EQ(grid.Row(0).Entry.Name, "alice");
}

} // namespace
