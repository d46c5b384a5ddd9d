#pragma once

#include <QString>

class QWidget;

// Where the package installs the user guide, found from the program's own
// folder (bin/../share/doc/streamlab), so that it holds for any prefix;
// the guide in the interface's language.
QString GuidePath();

// The text of "О программе": version, licence and where the guide is.
QString AboutText(const QString& guidePath);

void ShowAbout(QWidget* parent);
