#pragma once

class QMdiSubWindow;
class QSize;
class QWidget;

// Makes content the client of a lab window inside a frameless scroll
// area: the window then shrinks to a small client area, and what no
// longer fits is scrolled to instead of cut off.
void SetShrinkingContent(QMdiSubWindow& window, QWidget* content);

// Sizes a lab window whose content is laid out (not placed at fixed pixels)
// to what the content asks for, at least least: called once it is shown, so
// the frame is known; the main window's placement then shrinks it onto a
// smaller client area, where the content scrolls.
void OpenAtContentSize(QMdiSubWindow& window, QSize least);
