#include "tools/passwd_input.h"

#include "common/app_error.h"
#include "common/win1251.h"
#include "users/password_hash.h"

#include <QCoreApplication>
#include <sodium.h>
#include <string_view>

namespace {

// Room for any password typed by hand, so that the line never moves while it
// is read: a string that grows leaves its old buffers, each a copy of the
// password's start, unwiped in freed memory.
constexpr std::size_t kLineRoom = 1024;

// Doubles the line's room; the old buffer is wiped before it is freed.
void Grow(std::string& line)
{
    std::string larger;
    larger.reserve(2 * line.capacity());
    larger = line;
    WipeSecret(line);
    line = std::move(larger);
}

} // namespace

bool ReadInputLine(std::FILE* input, std::string& line)
{
    WipeSecret(line);
    line.reserve(kLineRoom);
    int c;
    while ((c = std::fgetc(input)) != EOF && c != '\n') {
        if (line.size() == line.capacity())
            Grow(line);
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return c != EOF || !line.empty();
}

std::string PasswordFromInput(std::string& line)
{
    if (line.find('\0') != std::string::npos) {
        WipeSecret(line);
        throw TAppError(QCoreApplication::translate("PasswdInput", "в пароле не может быть байта 0"));
    }
    // The login dialog takes no line break: such a password could never log in.
    if (line.find('\r') != std::string::npos) {
        WipeSecret(line);
        throw TAppError(QCoreApplication::translate("PasswdInput", "в пароле не может быть перевода строки"));
    }
    QString text = QString::fromLocal8Bit(line.data(), static_cast<qsizetype>(line.size()));
    WipeSecret(line);
    const bool representable = IsWin1251Text(text);
    std::string password;
    if (representable) {
        password.reserve(static_cast<std::size_t>(text.size()));
        AppendWin1251(text, password);
    }
    sodium_memzero(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
    if (!representable)
        throw TAppError(
            QCoreApplication::translate("PasswdInput", "в пароле есть символы, которых нет в Windows-1251"));
    if (password.empty())
        throw TAppError(QCoreApplication::translate("PasswdInput", "пароль пуст"));
    return password;
}

std::string UserNameFromArgument(const QString& argument)
{
    if (argument.isEmpty())
        throw TAppError(QCoreApplication::translate("PasswdInput", "имя пользователя пусто"));
    if (!IsWin1251Text(argument))
        throw TAppError(
            QCoreApplication::translate("PasswdInput", "в имени есть символы, которых нет в Windows-1251"));
    const std::string name = ToWin1251(argument);
    if (name.find_first_of(std::string_view("=\r\n", 3)) != std::string::npos)
        throw TAppError(
            QCoreApplication::translate("PasswdInput", "в имени не может быть \"=\" и перевода строки"));
    return name;
}
