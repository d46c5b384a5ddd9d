/*
 * Maps the requested font name to the first candidate installed and sets it for the application;
 * with neither installed, Qt's own font matching decides.
 */
#include "app/app_font.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

void InstallApplicationFont()
{
    const QString requested = QStringLiteral("MS Sans Serif");
    const QStringList installed = QFontDatabase::families();
    for (const QString& candidate : { QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans") }) {
        if (installed.contains(candidate)) {
            QFont::insertSubstitution(requested, candidate);
            break;
        }
    }
    QApplication::setFont(QFont(requested, 8));
}
