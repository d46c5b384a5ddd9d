#include "app/about.h"
#include "app/app_font.h"
#include "app/command_line.h"
#include "app/main_window.h"
#include "app/user_folder.h"
#include "common/app_error.h"
#include "common/error_report.h"
#include "common/save_files.h"
#include "common/win1251.h"
#include "net/lesson_key.h"
#include "users/login.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <cstdio>
#include <memory>

namespace {

QStringList Arguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void Print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

int main(int argc, char** argv)
{
    // Before the application object, which wants a display: help, version
    // and a wrong folder need none.
    const TCommandLine command = ParseCommandLine(Arguments(argc, argv));
    Print(stdout, command.output);
    Print(stderr, command.error);
    if (command.exitStatus)
        return *command.exitStatus;
    try {
        if (!command.folder.isEmpty())
            EnterWorkingFolder(command.folder);
    } catch (const TAppError& error) {
        Print(stderr, QStringLiteral("streamlab: %1\n").arg(error.Message()));
        return kUsageExitStatus;
    }
    if (!command.newKeyFile.isEmpty()) {
        IgnoreFileSizeSignal();
        try {
            Print(stdout, QString::fromLatin1(KeyHex(CreateKeyFile(command.newKeyFile))) + u'\n');
            return 0;
        } catch (const std::exception& error) {
            Print(stderr, QStringLiteral("streamlab: %1\n").arg(ErrorText(error)));
            return 1;
        }
    }

    IgnoreFileSizeSignal();
    QApplication application(argc, argv);
    InstallApplicationFont();
    SetErrorSink([](const QString& caption, const QString& text) {
        QMessageBox::critical(QApplication::activeWindow(), caption, text);
    });
    // Started from the menu, where no one reads standard error.
    if (command.userFolder) {
        try {
            EnterWorkingFolder(PrepareUserFolder(QDir::homePath(), GuidePath()));
        } catch (const TAppError& error) {
            Print(stderr, QStringLiteral("streamlab: %1\n").arg(error.Message()));
            ReportError(error);
            return kUsageExitStatus;
        }
    }

    std::unique_ptr<TForm_main> form;
    try {
        CheckWin1251Available();
        InitPasswordHashing();
        RemoveLeftoverSaveFiles();
        form = std::make_unique<TForm_main>();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QStringLiteral("Application Error"), ErrorText(error));
        return 1;
    }
    form->show();
    return QApplication::exec();
}
