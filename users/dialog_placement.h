#pragma once

class QWidget;

// The font every dialog of the system uses.
void UseDialogFont(QWidget& dialog);

// Centres a window on the desktop it will be shown on.
void CentreOnDesktop(QWidget& window);
