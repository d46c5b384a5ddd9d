#include "app/about.h"
#include "app/app_font.h"
#include "app/command_line.h"
#include "app/desktop_font_scale.h"
#include "app/main_window.h"
#include "app/user_folder.h"
#include "common/app_error.h"
#include "common/error_report.h"
#include "common/interface_language.h"
#include "common/save_files.h"
#include "net/lesson_key.h"
#include "platform/files.h"
#include "platform/program_arguments.h"
#include "platform/terminal.h"
#include "platform/user_documents.h"
#include "users/login.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Answers help, version and bad arguments, and enters the folder to work
// in; returns the exit status when the program ends there.
std::optional<int> ReadCommandLine(const QStringList& arguments, TCommandLine& command)
{
    command = ParseCommandLine(arguments);
    WriteText(stdout, command.output);
    WriteText(stderr, command.error);
    if (command.exitStatus)
        return command.exitStatus;
    try {
        if (!command.folder.isEmpty())
            EnterWorkingFolder(command.folder);
    } catch (const TAppError& error) {
        WriteText(stderr, QStringLiteral("streamlab: %1\n").arg(error.Message()));
        return kUsageExitStatus;
    }
    if (!command.newKeyFile.isEmpty()) {
        IgnoreFileSizeSignal();
        try {
            const TPublicKey key = CreateKeyFile(command.newKeyFile,
                command.replaceKeyFile ? TKeyFileReplace::Allow : TKeyFileReplace::Refuse);
            // The fingerprint as "Ключ учителя" shows it, for the teacher to
            // read out to the class.
            WriteText(stdout,
                QString::fromLatin1(KeyHex(key)) + u'\n'
                    + QCoreApplication::translate("CommandLine", "Отпечаток (прочтите классу): %1")
                          .arg(QString::fromLatin1(KeyFingerprint(key)))
                    + u'\n');
            return 0;
        } catch (const std::exception& error) {
            WriteText(stderr, QStringLiteral("streamlab: %1\n").arg(ErrorText(error)));
            return 1;
        }
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    const QStringList arguments = ProgramArguments(argc, argv);
    const QString language = ChooseInterfaceLanguage(arguments, QLocale::system().uiLanguages());
    TCommandLine command;
    // Before the application object, which wants a display: help, version
    // and a wrong folder need none. Their texts are translated, which takes
    // an application object, so a windowless one serves until then.
    {
        int coreArgc = 1;
        QCoreApplication core(coreArgc, argv);
        const TInterfaceTranslation translation(language);
        const std::optional<int> exitStatus = ReadCommandLine(arguments, command);
        if (exitStatus)
            return *exitStatus;
    }
    IgnoreFileSizeSignal();
    // The toolkit reads its scale once, when the application starts. A
    // scale asked for, on the command line or by the toolkit's variable,
    // stands; else a desktop of large text sets it. The desktop's text is
    // known only to a started application: on the rare desktop of large
    // text the first one, which has shown nothing yet, gives way to one
    // started at the scale. An application takes the toolkit's options
    // out of the arguments it is given: the first is given a copy.
    if (command.scale > 0)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(command.scale));
    const bool scaleGiven = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
    std::vector<char*> firstArguments(argv, argv + argc + 1);
    int firstCount = argc;
    auto application = std::make_unique<QApplication>(firstCount, firstArguments.data());
    if (!scaleGiven)
        if (const double scale = ScaleForDesktopFont(DesktopFontPoints()); scale != 1) {
            application.reset();
            qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
            application = std::make_unique<QApplication>(argc, argv);
        }
    const TInterfaceTranslation translation(language);
    InstallApplicationFont();
    SetErrorSink([](const QString& caption, const QString& text) {
        QMessageBox::critical(QApplication::activeWindow(), caption, text);
    });
    // Started from the menu, where no one reads standard error.
    if (command.userFolder) {
        try {
            EnterWorkingFolder(PrepareUserFolder(UserDocumentsFolder(), GuidePath()));
        } catch (const TAppError& error) {
            WriteText(stderr, QStringLiteral("streamlab: %1\n").arg(error.Message()));
            ReportError(error);
            return kUsageExitStatus;
        }
    }

    std::unique_ptr<TForm_main> form;
    try {
        InitPasswordHashing();
        RemoveLeftoverSaveFiles();
        form = std::make_unique<TForm_main>();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QStringLiteral("Application Error"), ErrorText(error));
        return 1;
    }
    form->SetStartedFromMenu(command.userFolder);
    form->show();
    return QApplication::exec();
}
