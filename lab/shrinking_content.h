#pragma once

class QMdiSubWindow;
class QWidget;

// Makes content the client of a lab window inside a frameless scroll
// area: the window then shrinks to a small client area, and what no
// longer fits is scrolled to instead of cut off.
void SetShrinkingContent(QMdiSubWindow& window, QWidget* content);
