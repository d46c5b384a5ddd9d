/*
 * Keeps the rows and the current cell of the registration grid without any widget. The editing
 * methods act on the current row, so pending text must be committed before a move. Each public
 * method leaves at least one row and a valid current row index, which lets the others index
 * without checks.
 */
#include "users/user_grid.h"

#include "common/app_error.h"
#include "common/namevalue_file.h"
#include "common/win1251.h"
#include "users/password_hash.h"

#include <algorithm>

TUserGrid::TUserGrid(std::vector<TUserRow> rows)
    : m_rows(std::move(rows))
{
    EnsureOneRow();
}

std::vector<TUserRow> TUserGrid::TakeRows()
{
    std::vector<TUserRow> rows = std::move(m_rows);
    m_rows.clear();
    EnsureOneRow();
    m_row = 0;
    return rows;
}

bool TUserGrid::ShowsMask(int row) const
{
    const TUserRow& r = Row(row);
    return r.FromFile || !r.NewPassword.empty();
}

void TUserGrid::CheckNameText(std::string_view text)
{
    if (text.find('=') != std::string_view::npos)
        throw TAppError(QStringLiteral("Key may not contain equals sign (\"=\")"));
}

void TUserGrid::CommitName(std::string text)
{
    CheckNameText(text);
    if (!text.empty() && NameTaken(text))
        throw TAppError(
            QStringLiteral("A key with the name of \"%1\" already exists").arg(FromWin1251(text)));
    m_rows[static_cast<std::size_t>(m_row)].Entry.Name = std::move(text);
}

void TUserGrid::CommitPassword(std::string typed)
{
    if (typed.empty())
        return;
    std::string& password = m_rows[static_cast<std::size_t>(m_row)].NewPassword;
    // Overwritten first, as assignment alone could leave the old password's bytes in memory.
    WipeSecret(password);
    password = std::move(typed);
}

void TUserGrid::MoveTo(int row, int column)
{
    // Clamped before the comparison, so a target past the end does not count as leaving the last
    // row.
    row = std::clamp(row, 0, RowCount() - 1);
    if (row != m_row && m_rows[static_cast<std::size_t>(m_row)].IsEmpty()) {
        m_rows.erase(m_rows.begin() + m_row);
        // Erasing shifts later rows up: leaving empty row 1 for row 3 makes the target row 2.
        if (row > m_row)
            --row;
    }
    m_row = row;
    m_column = std::clamp(column, NameColumn, PasswordColumn);
}

void TUserGrid::Up()
{
    if (m_row > 0)
        MoveTo(m_row - 1, m_column);
}

void TUserGrid::Down()
{
    if (m_row < RowCount() - 1) {
        MoveTo(m_row + 1, m_column);
        return;
    }
    if (m_rows.back().Entry.Name.empty())
        return;
    m_rows.emplace_back();
    m_row = RowCount() - 1;
    m_column = NameColumn;
}

void TUserGrid::Insert()
{
    if (m_rows[static_cast<std::size_t>(m_row)].Entry.Name.empty())
        return;
    // The index now names the new blank row, and the old row sits one below.
    m_rows.emplace(m_rows.begin() + m_row);
    m_column = NameColumn;
}

void TUserGrid::DeleteCurrent()
{
    m_rows.erase(m_rows.begin() + m_row);
    EnsureOneRow();
    // Deleting row 2 of rows 0 to 2 makes row 1 current.
    m_row = std::min(m_row, RowCount() - 1);
}

bool TUserGrid::NameTaken(std::string_view name) const
{
    for (int i = 0; i < RowCount(); ++i) {
        if (i != m_row && NamesEqual(Row(i).Entry.Name, name))
            return true;
    }
    return false;
}

void TUserGrid::EnsureOneRow()
{
    if (m_rows.empty())
        m_rows.emplace_back();
}
