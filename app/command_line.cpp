#include "app/command_line.h"

#include "app/user_folder.h"
#include "common/app_error.h"
#include "common/command_line_help.h"
#include "common/interface_language.h"
#include "platform/user_documents.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The window system's own options, which QApplication takes from the
// arguments later; a start such as "streamlab -style fusion" stays valid.
QList<QCommandLineOption> QtOptions()
{
    QList<QCommandLineOption> options;
    // The value name makes the parser take the next argument along. Without it, "fusion" in
    // "-style fusion" would be left as a positional argument and refused below.
    for (const char* name : { "platform", "platformpluginpath", "platformtheme", "plugin", "display",
             "geometry", "qwindowgeometry", "qwindowicon", "qwindowtitle", "style", "stylesheet", "session" })
        options.append(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    // These are plain switches; given a value name, they would swallow the argument after them.
    for (const char* name : { "reverse", "widgetcount", "nograb", "dograb", "sync" })
        options.append(QCommandLineOption(QString::fromLatin1(name)));
    for (QCommandLineOption& option : options)
        option.setFlags(QCommandLineOption::HiddenFromHelp);
    return options;
}

} // namespace

TCommandLine ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate("CommandLine",
        "Метод потоковой шифрации: учебный стенд для скремблера и шифрованного чата по UDP.\n"
        "Без параметров работает в текущей папке (net.cfg, login.psw)."));
    // Qt's options are single-dash words ("-style"), so ours read that way too.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({ QStringLiteral("h"), QStringLiteral("help") },
        QCoreApplication::translate("CommandLine", "Показать эту справку и выйти."));
    const QCommandLineOption version({ QStringLiteral("v"), QStringLiteral("version") },
        QCoreApplication::translate("CommandLine", "Показать версию и выйти."));
    const QCommandLineOption dir(QStringLiteral("dir"),
        QCoreApplication::translate(
            "CommandLine", "Работать в папке <папка>: net.cfg и login.psw читаются оттуда."),
        QCoreApplication::translate("CommandLine", "папка"));
    const QCommandLineOption userFolder(QStringLiteral("user-folder"),
        QCoreApplication::translate("CommandLine",
            "Работать в папке %1; при первом запуске она создаётся с net.cfg "
            "для одной машины и ПРОЧТИ.txt. Так программа запускается из меню.")
            .arg(TypedUserFolder(UserDocumentsFolder())));
    const QCommandLineOption newKey(QStringLiteral("new-key"),
        QCoreApplication::translate("CommandLine",
            "Создать ключ учителя для подписанных уроков в файле <файл> (SignKey в net.cfg), "
            "напечатать его открытый ключ (TrustKey учеников) и отпечаток и выйти. "
            "Файл, который уже есть, не заменяется."),
        QCoreApplication::translate("CommandLine", "файл"));
    const QCommandLineOption force(QStringLiteral("force"),
        QCoreApplication::translate(
            "CommandLine", "С --new-key: заменить ключ в файле, который уже есть (ученикам нужен новый TrustKey)."));
    const QCommandLineOption scale(QStringLiteral("scale"),
        QCoreApplication::translate("CommandLine",
            "Увеличить всё на экране в <коэффициент> раз (от 1 до 3, например 1.5 для проектора)."),
        QCoreApplication::translate("CommandLine", "коэффициент"));
    const QCommandLineOption lang(QStringLiteral("lang"),
        QCoreApplication::translate("CommandLine",
            "Язык интерфейса: ru (русский) или en (английский). Без параметра — язык рабочего стола."),
        QCoreApplication::translate("CommandLine", "язык"));
    parser.addOptions({ help, version, dir, userFolder, scale, lang, newKey, force });
    parser.addOptions(QtOptions());

    const QString program = QStringLiteral("streamlab");
    const QString usage = HelpText(parser, program);
    TCommandLine command;
    const auto refuse = [&](const QString& why) {
        command.exitStatus = kUsageExitStatus;
        command.error = UsageErrorText(program, why);
        return command;
    };
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    if (parser.isSet(help)) {
        command.exitStatus = 0;
        command.output = usage;
        return command;
    }
    if (parser.isSet(version)) {
        command.exitStatus = 0;
        command.output = QStringLiteral("streamlab " STREAMLAB_VERSION "\n");
        return command;
    }
    if (!parser.positionalArguments().isEmpty())
        return refuse(QCoreApplication::translate("CommandLine", "лишний аргумент \"%1\".")
                          .arg(parser.positionalArguments().constFirst()));
    if (parser.values(dir).size() > 1)
        return refuse(QCoreApplication::translate("CommandLine", "--dir задан больше одного раза."));
    if (parser.isSet(dir) && parser.isSet(userFolder))
        return refuse(
            QCoreApplication::translate("CommandLine", "--dir и --user-folder нельзя задать вместе."));
    if (parser.isSet(dir) && parser.value(dir).isEmpty())
        return refuse(QCoreApplication::translate("CommandLine", "--dir без имени папки."));
    if (parser.isSet(scale)) {
        bool number = false;
        const double factor = QString(parser.value(scale)).replace(u',', u'.').toDouble(&number);
        if (!number || !(factor >= kSmallestScale && factor <= kLargestScale))
            return refuse(
                QCoreApplication::translate("CommandLine", "--scale ждёт число от 1 до 3, а не \"%1\".")
                    .arg(parser.value(scale)));
        command.scale = factor;
    }
    for (const QString& language : parser.values(lang)) {
        if (!InterfaceLanguages().contains(language))
            return refuse(
                QCoreApplication::translate("CommandLine", "--lang: нет языка \"%1\" (есть ru и en).")
                    .arg(language));
    }
    if (parser.values(newKey).size() > 1)
        return refuse(QCoreApplication::translate("CommandLine", "--new-key задан больше одного раза."));
    if (parser.isSet(newKey) && parser.value(newKey).isEmpty())
        return refuse(QCoreApplication::translate("CommandLine", "--new-key без имени файла."));
    if (parser.isSet(newKey) && parser.isSet(userFolder))
        return refuse(
            QCoreApplication::translate("CommandLine", "--new-key и --user-folder нельзя задать вместе."));
    if (parser.isSet(force) && !parser.isSet(newKey))
        return refuse(QCoreApplication::translate("CommandLine", "--force задаётся только вместе с --new-key."));
    command.newKeyFile = parser.value(newKey);
    command.replaceKeyFile = parser.isSet(force);
    command.folder = parser.value(dir);
    command.userFolder = parser.isSet(userFolder);
    return command;
}

// Makes folder the current one for the whole process, so relative file names resolve there from
// then on. A relative folder counts from the current folder at the call.
void EnterWorkingFolder(const QString& folder)
{
    const QFileInfo info(folder);
    // Messages show the absolute path, so that a name such as "." tells which folder was meant.
    const QString shown = QDir::toNativeSeparators(info.absoluteFilePath());
    if (!info.exists())
        throw TAppError(QCoreApplication::translate("CommandLine", "папка \"%1\" не найдена.").arg(shown));
    if (!info.isDir())
        throw TAppError(QCoreApplication::translate("CommandLine", "\"%1\" не папка.").arg(shown));
    // Entering a folder needs the execute right, listing it the read right. setCurrent comes last,
    // so the working folder stays unchanged when an earlier test fails.
    if (!info.isReadable() || !info.isExecutable() || !QDir::setCurrent(folder))
        throw TAppError(QCoreApplication::translate("CommandLine", "нет доступа к папке \"%1\".").arg(shown));
}
