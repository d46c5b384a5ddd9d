#pragma once

#include "users/user_list.h"

#include <string>
#include <string_view>
#include <vector>

// The rows of the registration grid and its editing rules, apart from the
// widget: a two-column key/value grid whose keys (user names) stay unique
// without regard to letter case. Names and passwords are Windows-1251.
class TUserGrid final {
public:
    static constexpr int NameColumn = 0;
    static constexpr int PasswordColumn = 1;

    // The fixed text of every password cell that has a password.
    static constexpr std::string_view Mask = "********";

    // An empty list still shows one blank row. The current cell is the
    // password cell of the first row.
    explicit TUserGrid(std::vector<TUserRow> rows);

    int RowCount() const { return static_cast<int>(m_rows.size()); }
    const TUserRow& Row(int row) const { return m_rows.at(static_cast<std::size_t>(row)); }
    const std::vector<TUserRow>& Rows() const { return m_rows; }
    // Hands the rows over for saving; the grid is left with one blank row.
    std::vector<TUserRow> TakeRows();
    int CurrentRow() const { return m_row; }
    int CurrentColumn() const { return m_column; }

    // What a password cell shows while it is not being edited: the mask for
    // a row read from the file or given a new password, else nothing.
    bool ShowsMask(int row) const;

    // Throws "Key may not contain equals sign ("=")".
    static void CheckNameText(std::string_view text);

    // Leaving the current name cell with text: throws on "=" or on a
    // non-empty name another row has (without regard to case); the row then
    // keeps its previous name. The row keeps its password either way.
    void CommitName(std::string text);

    // Leaving the current password cell with what was typed into it: a
    // non-empty text becomes the row's NewPassword, an empty one changes
    // nothing.
    void CommitPassword(std::string typed);

    // Moves the current cell; an empty row that is left is removed.
    void MoveTo(int row, int column);
    void Up();
    // On the last row: appends an empty row when that row has a name.
    void Down();
    // Inserts an empty row above the current one when that has a name.
    void Insert();
    // Ctrl+Delete: removes the current row.
    void DeleteCurrent();

private:
    bool NameTaken(std::string_view name) const;
    void EnsureOneRow();

    std::vector<TUserRow> m_rows;
    int m_row = 0;
    int m_column = PasswordColumn;
};
