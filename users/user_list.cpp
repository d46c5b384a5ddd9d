#include "users/user_list.h"

#include "common/file_io.h"
#include "common/namevalue_file.h"
#include "users/password_hash.h"

#include <algorithm>

namespace {

std::string StoredValue(const TUserRow& row)
{
    if (!row.NewPassword.empty())
        return HashPassword(row.NewPassword);
    if (IsPasswordHash(row.Entry.Stored))
        return row.Entry.Stored;
    return HashPassword(row.Entry.Stored);
}

bool HasRowNamed(const std::vector<TUserRow>& rows, std::string_view name)
{
    return std::any_of(rows.begin(), rows.end(),
        [name](const TUserRow& row) { return !row.IsEmpty() && NamesEqual(row.Entry.Name, name); });
}

} // namespace

QString LoginFilePath()
{
    return QStringLiteral("login.psw");
}

TUserList LoadUserList(const QString& path)
{
    const TNameValueList lines = TNameValueList::Load(path);
    TUserList list;
    for (const std::string& line : lines.Lines()) {
        if (auto entry = SplitEntry(line))
            list.push_back(TUserEntry { std::move(entry->Name), std::move(entry->Value) });
    }
    return list;
}

std::optional<TUserEntry> FindUser(const TUserList& list, std::string_view name)
{
    const auto found = std::find_if(
        list.begin(), list.end(), [name](const TUserEntry& entry) { return NamesEqual(entry.Name, name); });
    if (found == list.end())
        return std::nullopt;
    return *found;
}

TUserRow::TUserRow(TUserEntry entry, bool fromFile)
    : Entry(std::move(entry))
    , FromFile(fromFile)
{
}

TUserRow::~TUserRow()
{
    WipeSecret(NewPassword);
}

bool TUserRow::IsEmpty() const
{
    return Entry.Name.empty() && Entry.Stored.empty() && NewPassword.empty();
}

TUserFile LoadUserFile(const QString& path)
{
    const TNameValueList lines = TNameValueList::Load(path);
    TUserFile file;
    for (const std::string& line : lines.Lines()) {
        auto entry = SplitEntry(line);
        const bool shown = entry && (entry->Name.empty() || !HasRowNamed(file.Rows, entry->Name));
        if (shown)
            file.Rows.emplace_back(TUserEntry { std::move(entry->Name), std::move(entry->Value) }, true);
        else
            file.HiddenLines.push_back(line);
    }
    return file;
}

void SaveUserList(
    const std::vector<TUserRow>& rows, const std::vector<std::string>& hiddenLines, const QString& path)
{
    std::string text;
    for (const TUserRow& row : rows) {
        if (row.IsEmpty())
            continue;
        text += row.Entry.Name + '=' + StoredValue(row) + "\r\n";
    }
    for (const std::string& line : hiddenLines) {
        const auto entry = SplitEntry(line);
        if (!entry) {
            text += line + "\r\n";
        } else if (HasRowNamed(rows, entry->Name)) {
            const std::string stored
                = IsPasswordHash(entry->Value) ? entry->Value : HashPassword(entry->Value);
            text += entry->Name + '=' + stored + "\r\n";
        }
    }
    WriteFileAtomic(path, text);
}
