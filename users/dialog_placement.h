#pragma once

class QWidget;

// Centres a window on the desktop it will be shown on.
void CentreOnDesktop(QWidget& window);
