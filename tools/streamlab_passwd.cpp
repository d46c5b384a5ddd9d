// streamlab-passwd NAME [FILE]: adds NAME to a login.psw, or gives NAME a
// new password there, storing only a hash. Every other line of the file is
// kept; a missing file is created. The password is read twice from the
// terminal without echo, or as one line from standard input when that is
// not a terminal or --stdin is given.

#include "common/app_error.h"
#include "common/file_io.h"
#include "common/namevalue_file.h"
#include "common/save_files.h"
#include "tools/passwd_input.h"
#include "users/password_hash.h"
#include "users/user_list.h"

#include <QCommandLineParser>
#include <QCoreApplication>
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
    const bool read = ReadInputLine(stdin, line);
    RestoreEcho();
    std::fputs("\n", stderr);
    if (!read)
        throw TAppError(QStringLiteral("no password given"));
    return line;
}

// The password in Windows-1251, as the login dialog will see it.
std::string ReadPassword(bool fromStandardInput)
{
    std::string typed;
    if (!fromStandardInput && isatty(STDIN_FILENO)) {
        typed = Prompted("Password: ");
        std::string again = Prompted("Repeat the password: ");
        const bool same = typed == again;
        WipeSecret(again);
        if (!same) {
            WipeSecret(typed);
            throw TAppError(QStringLiteral("the passwords do not match"));
        }
    } else if (!ReadInputLine(stdin, typed)) {
        throw TAppError(QStringLiteral("no password on standard input"));
    }
    return PasswordFromInput(typed);
}

TNameValueList LoadIfThere(const QString& path)
{
    return QFileInfo::exists(path) ? TNameValueList::Load(path) : TNameValueList();
}

void AddUser(const QString& argument, const QString& path, bool fromStandardInput)
{
    const std::string name = UserNameFromArgument(argument);
    InitPasswordHashing();
    // A file that cannot be read fails before the prompt; it is read again
    // once the password is in, which may take the user minutes, so that
    // what another program wrote to it meanwhile is kept.
    LoadIfThere(path);
    std::string password = ReadPassword(fromStandardInput);
    const std::string stored = HashPassword(password);
    WipeSecret(password);
    TNameValueList lines = LoadIfThere(path);
    const bool known = lines.IndexOf(name).has_value();
    lines.Set(name, stored);
    WriteFileAtomic(path, lines.Serialize(), TNewFileAccess::OwnerOnly);
    std::cout << (known ? "Password replaced for " : "User added: ") << qPrintable(argument) << '\n';
}

// Exit status 2: the command line itself is wrong.
int UsageError(const QCommandLineParser& parser, const QString& problem)
{
    std::cerr << "streamlab-passwd: " << qPrintable(problem) << "\n\n" << qPrintable(parser.helpText());
    return 2;
}

int Run(QCoreApplication& application)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Adds NAME to FILE or gives NAME a new password there, storing only a salted hash.\n"
        "Every other line of the file is kept; a missing file is created, readable by its owner only.\n"
        "The password is asked for twice without echo on a terminal, else read as one line from\n"
        "standard input."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption fromStandardInput(QStringLiteral("stdin"),
        QStringLiteral("Read the password as one line from standard input, also on a terminal."));
    parser.addOption(fromStandardInput);
    parser.addPositionalArgument(QStringLiteral("NAME"), QStringLiteral("The user's name."));
    parser.addPositionalArgument(QStringLiteral("FILE"),
        QStringLiteral("The user list (default ./login.psw)."), QStringLiteral("[FILE]"));

    if (!parser.parse(application.arguments()))
        return UsageError(parser, parser.errorText());
    if (parser.isSet(help)) {
        std::cout << qPrintable(parser.helpText());
        return 0;
    }
    if (parser.isSet(version)) {
        std::cout << "streamlab-passwd " << STREAMLAB_VERSION << '\n';
        return 0;
    }
    const QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty() || arguments.size() > 2)
        return UsageError(parser, QStringLiteral("expected NAME and at most one FILE"));
    AddUser(arguments[0], arguments.size() == 2 ? arguments[1] : LoginFilePath(),
        parser.isSet(fromStandardInput));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    IgnoreFileSizeSignal();
    // No stdio buffer, which is freed unwiped, ever holds the password.
    std::setvbuf(stdin, nullptr, _IONBF, 0);
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("streamlab-passwd"));
    QCoreApplication::setApplicationVersion(QStringLiteral(STREAMLAB_VERSION));
    try {
        return Run(application);
    } catch (const TAppError& error) {
        std::cerr << "streamlab-passwd: " << qUtf8Printable(error.Message()) << '\n';
    } catch (const std::exception& error) {
        std::cerr << "streamlab-passwd: " << error.what() << '\n';
    }
    return 1;
}
