#include "app/app_font.h"
#include "app/main_window.h"
#include "common/app_error.h"
#include "common/error_report.h"
#include "common/save_files.h"
#include "common/win1251.h"
#include "users/login.h"

#include <QApplication>
#include <QMessageBox>
#include <memory>

int main(int argc, char** argv)
{
    IgnoreFileSizeSignal();
    QApplication application(argc, argv);
    InstallApplicationFont();
    SetErrorSink([](const QString& caption, const QString& text) {
        QMessageBox::critical(QApplication::activeWindow(), caption, text);
    });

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
