#pragma once

class QWidget;

// Windows laid out at fixed pixel places keep the font they were laid out
// for: every control under root is given its font as its own, so that no
// font of the desktop's theme (set per kind of control) reaches it and
// pushes a caption over its neighbour.
void KeepLayoutFont(QWidget* root);
