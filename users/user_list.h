#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// login.psw: the users and their passwords, a name=value text file in
// Windows-1251. Values are password hashes or, written by hand, clear
// passwords; the first entry of a name (compared without regard to case)
// counts.

// ".\login.psw": in the working directory.
QString LoginFilePath();

struct TUserEntry {
    std::string Name; // never holds "="; may be empty
    std::string Stored; // a hash with the marker, or a password in clear
};

// The entries of login.psw in file order; read for one use.
using TUserList = std::vector<TUserEntry>;

// Throws TAppError when the file cannot be opened or read. A UTF-8
// byte-order mark an editor put first is no part of the first name.
TUserList LoadUserList(const QString& path = LoginFilePath());

// The entries of a file's bytes, as LoadUserList reads them once a leading
// UTF-8 byte-order mark is dropped.
TUserList ParseUserList(std::string_view text);

std::optional<TUserEntry> FindUser(const TUserList& list, std::string_view name);

// A row of the registration dialog. NewPassword is what the user typed for
// the row (empty: nothing typed); it is wiped when the row goes.
struct TUserRow {
    TUserEntry Entry;
    std::string NewPassword;
    bool FromFile = false; // read from login.psw: its password cell shows the mask

    TUserRow() = default;
    TUserRow(TUserEntry entry, bool fromFile);
    TUserRow(const TUserRow&) = default;
    TUserRow(TUserRow&&) = default;
    TUserRow& operator=(const TUserRow&) = default;
    TUserRow& operator=(TUserRow&&) = default;
    ~TUserRow();

    // Empty name, empty Stored, no NewPassword: such a row is never saved.
    bool IsEmpty() const;
};

// What the registration dialog cannot show but a save keeps: the lines
// that are no rows (blank lines, lines without "=", later entries of a
// repeated name) and the bytes from the file's first byte 0 on, which are
// never read.
struct TUserFileRest {
    std::vector<std::string> HiddenLines;
    std::string Tail;
};

// The file as the registration dialog sees it: the entries it shows as
// rows (each non-empty name once, empty names all) and the rest.
struct TUserFile {
    std::vector<TUserRow> Rows;
    TUserFileRest Rest;
};

// Reads the file for the registration dialog; throws like LoadUserList.
TUserFile LoadUserFile(const QString& path = LoginFilePath());

// Replaces the file with one line per row that is not empty, in order, then
// the hidden lines, then the tail unchanged: each value becomes a hash (a
// typed NewPassword, else a stored hash as it is, else the clear value
// hashed). A hidden later entry is kept only while a row still has its
// name, so that a user removed or renamed in the grid cannot log in through
// it; a clear value in it is hashed too. A new file is readable by its
// owner only; a replaced one keeps its mode and owner (see
// WriteFileAtomic). Throws "Cannot create file "%s". %s" or "Stream write
// error."; on failure the old file stays as it was, except after an I/O
// error while it was rewritten in place in a read-only folder.
void SaveUserList(
    const std::vector<TUserRow>& rows, const TUserFileRest& rest = {}, const QString& path = LoginFilePath());
