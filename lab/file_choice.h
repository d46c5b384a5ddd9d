#pragma once

#include <QString>

class QWidget;

// The file dialogs of the labs: Qt's own (not the desktop's), modal, so
// that they look alike everywhere and tests can fill them in. An empty
// text means the user cancelled.
QString ChooseFileToSave(
    QWidget* parent, const QString& caption, const QString& proposedPath, const QString& filter);
QString ChooseFileToOpen(
    QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
