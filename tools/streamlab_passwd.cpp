// streamlab-passwd NAME [FILE]: adds NAME to a login.psw, or gives NAME a
// new password there, storing only a hash. Every other line of the file is
// kept; a missing file is created. The password is read twice from the
// terminal without echo, or as one line from standard input when that is
// not a terminal or --stdin is given.

#include "common/app_error.h"
#include "common/command_line_help.h"
#include "common/file_io.h"
#include "common/interface_language.h"
#include "common/namevalue_file.h"
#include "platform/files.h"
#include "platform/terminal.h"
#include "tools/passwd_input.h"
#include "users/password_hash.h"
#include "users/user_list.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QString>
#include <cstdio>
#include <string>

namespace {

std::string Prompted(const QString& prompt)
{
    std::string line;
    bool read = false;
    {
        // Off before the prompt, so that nothing typed at once shows.
        const TTerminalEchoOff echoOff;
        WriteText(stderr, prompt);
        std::fflush(stderr);
        read = ReadInputLine(stdin, line);
    }
    WriteText(stderr, QStringLiteral("\n"));
    if (!read)
        throw TAppError(QCoreApplication::translate("StreamlabPasswd", "пароль не введён"));
    return line;
}

// The password in Windows-1251, as the login dialog will see it.
std::string ReadPassword(bool fromStandardInput)
{
    std::string typed;
    if (!fromStandardInput && InputIsTerminal()) {
        typed = Prompted(QCoreApplication::translate("StreamlabPasswd", "Пароль: "));
        std::string again = Prompted(QCoreApplication::translate("StreamlabPasswd", "Повторите пароль: "));
        const bool same = typed == again;
        WipeSecret(again);
        if (!same) {
            WipeSecret(typed);
            throw TAppError(QCoreApplication::translate("StreamlabPasswd", "пароли не совпадают"));
        }
    } else if (!ReadInputLine(stdin, typed)) {
        throw TAppError(QCoreApplication::translate("StreamlabPasswd", "на стандартном вводе нет пароля"));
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
    WriteText(stdout,
        (known ? QCoreApplication::translate("StreamlabPasswd", "Пароль заменён: %1")
               : QCoreApplication::translate("StreamlabPasswd", "Пользователь добавлен: %1"))
                .arg(argument)
            + u'\n');
}

// Exit status 2: the command line itself is wrong.
int UsageError(const QString& problem)
{
    WriteText(stderr, UsageErrorText(QStringLiteral("streamlab-passwd"), problem));
    return 2;
}

int Run(QCoreApplication& application)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate("StreamlabPasswd",
        "Добавляет ИМЯ в ФАЙЛ или задаёт там ИМЕНИ новый пароль, храня только хеш с солью.\n"
        "Остальные строки файла сохраняются; недостающий файл создаётся, доступный только владельцу.\n"
        "В терминале пароль спрашивается дважды без эха, иначе читается одной строкой\n"
        "со стандартного ввода."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption fromStandardInput(QStringLiteral("stdin"),
        QCoreApplication::translate(
            "StreamlabPasswd", "Читать пароль одной строкой со стандартного ввода, и в терминале тоже."));
    const QCommandLineOption lang(QStringLiteral("lang"),
        QCoreApplication::translate("StreamlabPasswd",
            "Язык сообщений: ru (русский) или en (английский). Без параметра — язык рабочего стола."),
        QCoreApplication::translate("StreamlabPasswd", "язык"));
    parser.addOptions({ fromStandardInput, lang });
    parser.addPositionalArgument(QCoreApplication::translate("StreamlabPasswd", "ИМЯ"),
        QCoreApplication::translate("StreamlabPasswd", "Имя пользователя."));
    parser.addPositionalArgument(QCoreApplication::translate("StreamlabPasswd", "ФАЙЛ"),
        QCoreApplication::translate("StreamlabPasswd", "Список пользователей (по умолчанию ./login.psw)."),
        QCoreApplication::translate("StreamlabPasswd", "[ФАЙЛ]"));

    if (!parser.parse(application.arguments()))
        return UsageError(parser.errorText());
    if (parser.isSet(help)) {
        WriteText(stdout, HelpText(parser, QStringLiteral("streamlab-passwd")));
        return 0;
    }
    if (parser.isSet(version)) {
        WriteText(stdout, QStringLiteral("streamlab-passwd " STREAMLAB_VERSION "\n"));
        return 0;
    }
    const QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty() || arguments.size() > 2)
        return UsageError(QCoreApplication::translate("StreamlabPasswd", "нужны ИМЯ и не больше одного ФАЙЛА"));
    for (const QString& language : parser.values(lang)) {
        if (!InterfaceLanguages().contains(language))
            return UsageError(
                QCoreApplication::translate("StreamlabPasswd", "--lang: нет языка \"%1\" (есть ru и en).")
                    .arg(language));
    }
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
    const TInterfaceTranslation translation(
        ChooseInterfaceLanguage(application.arguments(), QLocale::system().uiLanguages()));
    try {
        return Run(application);
    } catch (const TAppError& error) {
        WriteText(stderr, QStringLiteral("streamlab-passwd: %1\n").arg(error.Message()));
    } catch (const std::exception& error) {
        WriteText(stderr, QStringLiteral("streamlab-passwd: %1\n").arg(QString::fromLocal8Bit(error.what())));
    }
    return 1;
}
