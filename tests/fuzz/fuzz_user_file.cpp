// login.psw as the registration dialog reads and saves it, and the grid's
// editing rules driven by the same bytes.
#include "common/app_error.h"
#include "common/namevalue_file.h"
#include "users/password_hash.h"
#include "users/user_grid.h"
#include "users/user_list.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void WriteBytes(const QString& path, std::string_view bytes)
{
    QFile file(path);
    Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()));
}

// Non-empty names stay unique without regard to case; there is always a
// row and the current cell lies in the grid.
void CheckGrid(const TUserGrid& grid)
{
    Check(grid.RowCount() >= 1);
    Check(grid.CurrentRow() >= 0 && grid.CurrentRow() < grid.RowCount());
    Check(grid.CurrentColumn() == TUserGrid::NameColumn || grid.CurrentColumn() == TUserGrid::PasswordColumn);
    for (int i = 0; i < grid.RowCount(); ++i) {
        const std::string& name = grid.Row(i).Entry.Name;
        Check(name.find('=') == std::string::npos);
        if (name.empty())
            continue;
        for (int j = i + 1; j < grid.RowCount(); ++j)
            Check(!NamesEqual(name, grid.Row(j).Entry.Name));
    }
}

// A short piece of the input as a typed text: up to its length byte, no
// line break or byte 0 (a grid cell is a one-line edit).
std::string TypedText(std::string_view& rest)
{
    if (rest.empty())
        return {};
    const std::size_t length = std::min<std::size_t>(static_cast<std::uint8_t>(rest[0]) % 8, rest.size() - 1);
    std::string text(rest.substr(1, length));
    rest.remove_prefix(1 + length);
    for (char& c : text) {
        if (c == '\r' || c == '\n' || c == '\0')
            c = 'x';
    }
    return text;
}

void Edit(TUserGrid& grid, std::string_view commands)
{
    int steps = 0;
    while (!commands.empty() && steps++ < 64) {
        const auto command = static_cast<std::uint8_t>(commands[0]);
        commands.remove_prefix(1);
        try {
            switch (command % 8) {
            case 0:
                grid.CommitName(TypedText(commands));
                break;
            case 1:
                grid.CommitPassword(TypedText(commands));
                break;
            case 2:
                grid.MoveTo((command >> 3) % grid.RowCount(), (command >> 7) & 1);
                break;
            case 3:
                grid.Up();
                break;
            case 4:
                grid.Down();
                break;
            case 5:
                grid.Insert();
                break;
            case 6:
                grid.DeleteCurrent();
                break;
            default:
                grid.MoveTo(grid.CurrentRow(), 1 - grid.CurrentColumn());
                break;
            }
        } catch (const TAppError& error) {
            Check(!error.Message().isEmpty());
        }
        CheckGrid(grid);
    }
}

std::vector<std::string> SavedNames(const std::vector<TUserRow>& rows)
{
    std::vector<std::string> names;
    for (const TUserRow& row : rows) {
        if (!row.IsEmpty())
            names.push_back(row.Entry.Name);
    }
    return names;
}

std::vector<std::string> RowNames(const std::vector<TUserRow>& rows)
{
    std::vector<std::string> names;
    for (const TUserRow& row : rows)
        names.push_back(row.Entry.Name);
    return names;
}

} // namespace

// The input up to its first byte 0xFF is login.psw, the rest edits the
// grid. Reading never fails on any bytes; a save of the edited rows is read
// back as the same names in the same order with the tail unchanged, and
// every value saved is a hash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool cheap = [] {
        SetPasswordHashCost(CheapestPasswordHashCost());
        return true;
    }();
    (void)cheap;
    static const QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("login.psw"));
    static const QString saved = folder.filePath(QStringLiteral("saved.psw"));

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\xFF');
    const std::string_view fileBytes = input.substr(0, cut);
    const std::string_view commands
        = cut == std::string_view::npos ? std::string_view {} : input.substr(cut + 1);
    // Every clear value is hashed on save: kept to a few lines.
    if (std::count(fileBytes.begin(), fileBytes.end(), '\n') > 12)
        return 0;
    WriteBytes(path, fileBytes);

    TUserFile file = LoadUserFile(path);
    for (const TUserRow& row : file.Rows)
        Check(row.FromFile && row.Entry.Name.find('=') == std::string::npos);
    TUserGrid grid(std::move(file.Rows));
    CheckGrid(grid);
    Edit(grid, commands);

    std::vector<TUserRow> rows = grid.TakeRows();
    CheckGrid(grid);
    Check(grid.RowCount() == 1);
    const std::vector<std::string> names = SavedNames(rows);
    SaveUserList(rows, file.Rest, saved);

    const TUserFile back = LoadUserFile(saved);
    const std::vector<std::string> backNames = RowNames(back.Rows);
    Check(backNames == names);
    Check(back.Rest.Tail == file.Rest.Tail);
    for (std::size_t i = 0; i < names.size(); ++i)
        Check(IsPasswordHash(back.Rows[i].Entry.Stored));
    return 0;
}
