#include "core/class_list.h"

#include "core/csv_table.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

enum TColumn : std::size_t { FirstName, LastName, Username, Email, IdNumber, ColumnKinds };

// Header names as exports in either language write them, Latin letters in
// lower case.
constexpr std::array<std::array<std::string_view, 6>, ColumnKinds> kHeaders { {
    { "first name", "firstname", "имя", "Имя", "", "" },
    { "last name", "lastname", "surname", "фамилия", "Фамилия", "" },
    { "username", "user name", "login", "логин", "Логин", "Имя пользователя" },
    { "email address", "email", "e-mail", "useremail", "Адрес электронной почты", "Электронная почта" },
    { "id number", "idnumber", "useridnumber", "Индивидуальный номер", "ID номер", "" },
} };

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::optional<std::size_t> KindOf(std::string_view header)
{
    const std::string lower = Lower(Trimmed(header));
    for (std::size_t kind = 0; kind < ColumnKinds; ++kind)
        for (const std::string_view name : kHeaders[kind])
            if (!name.empty() && (lower == name || Trimmed(header) == name))
                return kind;
    return std::nullopt;
}

} // namespace

TClassListError::TClassListError(TClassListFault fault)
    : std::runtime_error(fault == TClassListFault::Empty ? "no header line" : "no identifier column")
    , m_fault(fault)
{
}

TClassList ReadClassList(std::string_view text)
{
    const std::vector<TCsvRow> rows = ReadCsv(text, 0, kMaxClassList + 1);
    if (rows.empty())
        throw TClassListError(TClassListFault::Empty);
    std::array<std::optional<std::size_t>, ColumnKinds> at {};
    for (std::size_t c = 0; c < rows[0].size(); ++c)
        if (const auto kind = KindOf(rows[0][c]); kind && !at[*kind])
            at[*kind] = c;
    TClassList list;
    if (at[Username])
        list.Identifier = TClassIdentifier::Username;
    else if (at[Email])
        list.Identifier = TClassIdentifier::Email;
    else if (at[IdNumber])
        list.Identifier = TClassIdentifier::IdNumber;
    else
        throw TClassListError(TClassListFault::NoIdentifier);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto field = [&](std::size_t kind) {
            return at[kind] && *at[kind] < rows[r].size() ? std::string(Trimmed(rows[r][*at[kind]])) : std::string();
        };
        TListedStudent student { field(FirstName), field(LastName), field(Username), field(Email), field(IdNumber) };
        if (!list.IdentifierOf(student).empty())
            list.Students.push_back(std::move(student));
    }
    return list;
}

int TClassList::Find(std::string_view login) const
{
    const std::string wanted = Lower(Trimmed(login));
    if (wanted.empty())
        return -1;
    for (std::size_t i = 0; i < Students.size(); ++i) {
        const TListedStudent& s = Students[i];
        const std::string email = Lower(s.Email);
        if ((!s.Username.empty() && Lower(s.Username) == wanted) || (!email.empty() && email == wanted)
            || (!email.empty() && email.substr(0, email.find('@')) == wanted)
            || (!s.IdNumber.empty() && Lower(s.IdNumber) == wanted))
            return static_cast<int>(i);
    }
    return -1;
}

const std::string& TClassList::IdentifierOf(const TListedStudent& student) const
{
    switch (Identifier) {
    case TClassIdentifier::Username:
        return student.Username;
    case TClassIdentifier::Email:
        return student.Email;
    case TClassIdentifier::IdNumber:
        break;
    }
    return student.IdNumber;
}

std::string TClassList::ShownName(const TListedStudent& student) const
{
    std::string name = student.LastName;
    if (!student.FirstName.empty())
        name += (name.empty() ? "" : " ") + student.FirstName;
    return name.empty() ? IdentifierOf(student) : name;
}

const char* IdentifierColumn(TClassIdentifier identifier)
{
    switch (identifier) {
    case TClassIdentifier::Username:
        return "username";
    case TClassIdentifier::Email:
        return "useremail";
    case TClassIdentifier::IdNumber:
        break;
    }
    return "useridnumber";
}
