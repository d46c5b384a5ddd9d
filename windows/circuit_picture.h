#pragma once

#include <QString>

class QLabel;
class QWidget;

// The circuit picture of a window (":/circuits/<name>.jpg"), 241 × 369,
// at 24, 24 within the diagram panel. Its cells and gates sit under the
// window's lamps.
QLabel* CreateCircuitPicture(const QString& name, QWidget* panel);
