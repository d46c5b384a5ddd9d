/*
 * Builds the guide's path and the about text and shows them in a message box, with the path worked
 * out anew at each showing.
 */
#include "app/about.h"

#include "common/interface_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>

QString GuidePath()
{
    return QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath())
            .filePath(QStringLiteral(STREAMLAB_GUIDE_FROM_BINDIR "/guide.%1.md").arg(InterfaceLanguage())));
}

QString AboutText(const QString& guidePath)
{
    // The text is HTML, so a folder name with "&" or "<" must be escaped to read as it is.
    return QCoreApplication::translate("About",
        "<p><b>Метод потоковой шифрации</b> (Streamlab), версия %1</p>"
        "<p>Учебный стенд: скремблер на сдвиговом регистре и шифрованный чат по UDP.</p>"
        "<p>Лицензия: MIT (Expat).</p>"
        "<p>Руководство пользователя: %2</p>")
        .arg(QStringLiteral(STREAMLAB_VERSION), guidePath.toHtmlEscaped());
}

void ShowAbout(QWidget* parent)
{
    QMessageBox::about(parent, QCoreApplication::translate("About", "О программе"), AboutText(GuidePath()));
}
