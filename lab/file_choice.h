#pragma once

#include <QString>

class QWidget;

// The file dialogs of the labs: Qt's own (not the desktop's), modal, so
// that they look alike everywhere and tests can fill them in. An empty
// text means the user cancelled.
QString ChooseFileToSave(
    QWidget* parent, const QString& caption, const QString& proposedPath, const QString& filter);
// The same with a check box under the file list, captioned option and
// starting as *checked, which it is left as.
QString ChooseFileToSave(QWidget* parent, const QString& caption, const QString& proposedPath,
    const QString& filter, const QString& option, bool* checked);
QString ChooseFileToOpen(
    QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
