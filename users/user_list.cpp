/*
 * Turns the name=value lines of the login file into entries for a login lookup or into rows for
 * the dialog, and writes the rows back with hashed passwords. Both ways of reading split lines
 * with SplitEntry, so they agree on what an entry is; the lookup list keeps repeated names, while
 * LoadUserFile puts the repeats aside in Rest. SaveUserList has to be given the Rest of the same
 * load, or the hidden lines and the tail are lost from the file.
 */
#include "users/user_list.h"

#include "common/file_io.h"
#include "common/namevalue_file.h"
#include "users/password_hash.h"

#include <algorithm>
#include <sodium.h>
#include <unordered_set>

namespace {

// A stored hash is kept as it is (and not copied); a clear value is hashed
// into scratch.
std::string_view HashedValue(const std::string& value, std::string& scratch)
{
    // The result points into value or into scratch, so it must be used before either changes;
    // SaveUserList appends it to the text before it asks for the next one.
    if (IsPasswordHash(value))
        return value;
    return scratch = HashPassword(value);
}

std::string_view StoredValue(const TUserRow& row, std::string& scratch)
{
    if (!row.NewPassword.empty())
        return scratch = HashPassword(row.NewPassword);
    return HashedValue(row.Entry.Stored, scratch);
}

// The names of the rows that are saved, compared without regard to case.
std::unordered_set<std::string> SavedNames(const std::vector<TUserRow>& rows)
{
    std::unordered_set<std::string> names;
    names.reserve(rows.size());
    for (const TUserRow& row : rows) {
        if (!row.IsEmpty())
            names.insert(NameKey(row.Entry.Name));
    }
    return names;
}

} // namespace

QString LoginFilePath()
{
    return QStringLiteral("login.psw");
}

namespace {

TUserList EntriesOf(const TNameValueList& lines)
{
    TUserList list;
    for (const std::string& line : lines.Lines()) {
        if (auto entry = SplitEntry(line))
            list.push_back(TUserEntry { std::move(entry->Name), std::move(entry->Value) });
    }
    return list;
}

} // namespace

// Read as the registration dialog reads the file, byte-order mark and all,
// so that the login knows every user by the name the dialog shows.
TUserList LoadUserList(const QString& path)
{
    return EntriesOf(TNameValueList::Load(path));
}

TUserList ParseUserList(std::string_view text)
{
    return EntriesOf(TNameValueList::Parse(text));
}

std::optional<TUserEntry> FindUser(const TUserList& list, std::string_view name)
{
    // The search stops at the first match, which is what makes the first of several equal names
    // count. The entry is returned as a copy and so may outlive the list.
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
    std::unordered_set<std::string> shownNames;
    shownNames.reserve(lines.Lines().size());
    for (const std::string& line : lines.Lines()) {
        auto entry = SplitEntry(line);
        // The insertion fails for a name already seen. The lines "Ann=1", "ann=2", "=3", "=4" and
        // "text" give the rows "Ann", "" and "", while "ann=2" and "text" are hidden. The name is
        // looked up here, before the next step moves it away.
        const bool shown = entry && (entry->Name.empty() || shownNames.insert(NameKey(entry->Name)).second);
        if (shown)
            file.Rows.emplace_back(TUserEntry { std::move(entry->Name), std::move(entry->Value) }, true);
        else
            file.Rest.HiddenLines.push_back(line);
    }
    file.Rest.Tail = lines.Tail();
    return file;
}

void SaveUserList(const std::vector<TUserRow>& rows, const TUserFileRest& rest, const QString& path)
{
    std::size_t size = rest.Tail.size();
    // An estimate on the high side: the stored value and a new hash are both counted though one of
    // them is written. The 3 is for "=" and the CR LF; a hidden line has its own "=" and needs 2.
    for (const TUserRow& row : rows)
        size += row.Entry.Name.size() + row.Entry.Stored.size() + crypto_pwhash_argon2id_STRBYTES + 3;
    for (const std::string& line : rest.HiddenLines)
        size += line.size() + crypto_pwhash_argon2id_STRBYTES + 2;
    std::string text;
    text.reserve(size);
    const auto addLine = [&text](std::string_view name, std::string_view value) {
        text.append(name).append(1, '=').append(value).append("\r\n");
    };
    std::string scratch;
    // Rows go before hidden lines, so that a row stays the first entry of its name and FindUser
    // prefers it to a kept repeat.
    for (const TUserRow& row : rows) {
        if (!row.IsEmpty())
            addLine(row.Entry.Name, StoredValue(row, scratch));
    }
    const std::unordered_set<std::string> names = SavedNames(rows);
    for (const std::string& line : rest.HiddenLines) {
        const auto entry = SplitEntry(line);
        if (!entry)
            text.append(line).append("\r\n");
        else if (names.contains(NameKey(entry->Name)))
            addLine(entry->Name, HashedValue(entry->Value, scratch));
    }
    // Must come last: reading stops at the byte 0 the tail begins with, so a line after it would
    // not be seen again.
    text += rest.Tail;
    WriteFileAtomic(path, FileBytesOf(std::move(text)), TNewFileAccess::OwnerOnly);
}
