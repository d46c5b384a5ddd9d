#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A class as a course's participants export gives it (CSV, UTF-8): a header
// line naming the columns, then one student a line. The columns are found
// by their names in English or Russian; first and last name are optional,
// one identifier column is needed: a username, an e-mail address or an ID
// number, taken in that order when there are several.
enum class TClassIdentifier : unsigned char { Username, Email, IdNumber };

struct TListedStudent {
    std::string FirstName; // UTF-8
    std::string LastName;
    std::string Username;
    std::string Email;
    std::string IdNumber;
};

constexpr std::size_t kMaxClassList = 1000; // students read; the rest is left out

struct TClassList {
    std::vector<TListedStudent> Students;
    TClassIdentifier Identifier = TClassIdentifier::Username;

    // The student a login name (UTF-8) belongs to, or -1: by the username,
    // by the whole e-mail address or the part before "@", or by the ID
    // number, letter case of Latin letters aside.
    int Find(std::string_view login) const;
    // What the gradebook identifies the student by.
    const std::string& IdentifierOf(const TListedStudent& student) const;
    // "Фамилия Имя", or the identifier when the list has no names.
    std::string ShownName(const TListedStudent& student) const;
};

enum class TClassListFault : unsigned char {
    Empty, // no header line
    NoIdentifier, // no username, e-mail or ID number column
};

class TClassListError final : public std::runtime_error {
public:
    explicit TClassListError(TClassListFault fault);
    TClassListFault Fault() const { return m_fault; }

private:
    TClassListFault m_fault;
};

// Throws TClassListError when text is no class list.
TClassList ReadClassList(std::string_view text);

// The name of the identifier column in a gradebook import.
const char* IdentifierColumn(TClassIdentifier identifier);
