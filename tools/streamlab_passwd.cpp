// streamlab-passwd NAME [FILE]: adds NAME to a login.psw, or gives NAME a
// new password there, storing only a hash. Every other line of the file is
// kept; a missing file is created. The password is read twice from the
// terminal without echo, or as one line from standard input when that is
// not a terminal.

#include "common/app_error.h"
#include "common/namevalue_file.h"
#include "common/win1251.h"
#include "users/password_hash.h"
#include "users/user_list.h"

#include <QFileInfo>
#include <QString>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// Echo is switched off only while a password is typed, and back on even
// when the user breaks off with Ctrl+C.
termios g_savedTerminal;
volatile std::sig_atomic_t g_echoOff = 0;

void RestoreEcho()
{
    if (g_echoOff) {
        tcsetattr(STDIN_FILENO, TCSANOW, &g_savedTerminal);
        g_echoOff = 0;
    }
}

void RestoreEchoAndExit(int signal)
{
    RestoreEcho();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// One line without its line break; false at the end of input.
bool ReadLine(std::string& line)
{
    line.clear();
    int c;
    while ((c = std::getchar()) != EOF && c != '\n')
        line.push_back(static_cast<char>(c));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return c != EOF || !line.empty();
}

std::string Prompted(const char* prompt)
{
    std::fputs(prompt, stderr);
    std::fflush(stderr);
    tcgetattr(STDIN_FILENO, &g_savedTerminal);
    termios silent = g_savedTerminal;
    silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    std::signal(SIGINT, RestoreEchoAndExit);
    std::signal(SIGTERM, RestoreEchoAndExit);
    g_echoOff = 1;
    tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    std::string line;
    const bool read = ReadLine(line);
    RestoreEcho();
    std::fputs("\n", stderr);
    if (!read)
        throw TAppError(QStringLiteral("no password given"));
    return line;
}

// The password in Windows-1251, as the login dialog will see it.
std::string ReadPassword()
{
    std::string typed;
    if (isatty(STDIN_FILENO)) {
        typed = Prompted("Password: ");
        std::string again = Prompted("Repeat the password: ");
        const bool same = typed == again;
        WipeSecret(again);
        if (!same) {
            WipeSecret(typed);
            throw TAppError(QStringLiteral("the passwords do not match"));
        }
    } else if (!ReadLine(typed)) {
        throw TAppError(QStringLiteral("no password on standard input"));
    }
    QString text = QString::fromLocal8Bit(typed.data(), static_cast<qsizetype>(typed.size()));
    WipeSecret(typed);
    std::string password = ToWin1251(text);
    const bool representable = FromWin1251(password) == text;
    text.fill(QLatin1Char(' '));
    if (!representable) {
        WipeSecret(password);
        throw TAppError(QStringLiteral("the password holds characters that Windows-1251 lacks"));
    }
    if (password.empty())
        throw TAppError(QStringLiteral("the password is empty"));
    return password;
}

std::string UserName(const char* argument)
{
    const QString text = QString::fromLocal8Bit(argument);
    const std::string name = ToWin1251(text);
    if (FromWin1251(name) != text)
        throw TAppError(QStringLiteral("the name holds characters that Windows-1251 lacks"));
    if (name.find_first_of(std::string_view("=\r\n", 3)) != std::string::npos)
        throw TAppError(QStringLiteral("a name may not contain \"=\" or a line break"));
    return name;
}

int Run(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: streamlab-passwd NAME [FILE]\n"
                     "Adds NAME to FILE (default ./login.psw) or replaces its password, storing a hash.\n";
        return 2;
    }
    const std::string name = UserName(argv[1]);
    const QString path = argc == 3 ? QString::fromLocal8Bit(argv[2]) : LoginFilePath();

    InitPasswordHashing();
    TNameValueList lines = QFileInfo::exists(path) ? TNameValueList::Load(path) : TNameValueList();
    const bool known = lines.IndexOf(name).has_value();
    std::string password = ReadPassword();
    const std::string stored = HashPassword(password);
    WipeSecret(password);
    lines.Set(name, stored);
    lines.Save(path);
    std::cout << (known ? "Password replaced for " : "User added: ") << argv[1] << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return Run(argc, argv);
    } catch (const TAppError& error) {
        std::cerr << "streamlab-passwd: " << qUtf8Printable(error.Message()) << '\n';
    } catch (const std::exception& error) {
        std::cerr << "streamlab-passwd: " << error.what() << '\n';
    }
    return 1;
}
