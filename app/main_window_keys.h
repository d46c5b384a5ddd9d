#pragma once

#include <QObject>

class QWidget;
class TForm_main;

// The main window's own keys, wherever in it or in one of its floating
// logs the focus is:
// - F6 and Shift+F6 go round its regions: the client area's active window,
//   each open log window and the log strip's tabs;
// - Ctrl+F4 and Ctrl+W close the window the focus is in: a log, or else
//   the client area's active window;
// - Ctrl+Q ends the program; F1 opens the guide in the interface's
//   language.
// No control takes these keys first, and no window's own menu shortcut
// makes them ambiguous.
class TMainWindowKeys final : public QObject {
public:
    explicit TMainWindowKeys(TForm_main& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Belongs(const QWidget* widget) const;
    // The regions F6 goes round, in order; each is the widget that takes the
    // focus, empty ones left out.
    QList<QWidget*> Regions() const;
    void CycleRegions(bool forward);
    void CloseFocusedWindow();

    TForm_main& m_window;
};

// Opens the guide of the interface's language with the desktop's viewer.
void OpenGuide();
