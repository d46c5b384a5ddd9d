#pragma once

#include <QDockWidget>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPoint>

class QFrame;
class QLabel;
class QMainWindow;
class QPropertyAnimation;
class QTabBar;
class QTimer;
class QToolBar;

// The auto-hide strip along the bottom edge of a main window. Each dock
// widget handed to AutoHide leaves the dock area and becomes a tab at the
// end of the strip. Pointing at a tab for a moment, or clicking it, slides
// the dock widget up over the window at its own height; it slides back
// once the pointer has stayed away from the panel and the strip, when the
// panel loses the focus, or when another tab opens. From the panel the user
// pins the dock widget into the bottom dock area, floats it (also by
// dragging its header) or closes it.
class TAutoHideStrip final : public QObject {
    Q_OBJECT

public:
    struct TDelays {
        int HoverMs = 400;
        int AwayMs = 1000;
        int AnimationMs = 150;
    };

    static constexpr int kStripHeight = 22;

    explicit TAutoHideStrip(QMainWindow& window);

    void SetDelays(const TDelays& delays);

    // Appends a tab for dock. ownSize is the size it had before it was
    // docked: the panel slides out to its height, and floated it takes
    // that width again.
    void AutoHide(QDockWidget* dock, QSize ownSize);

    void SlideOut(QDockWidget* dock, bool giveFocus);
    void SlideBack();
    // Docks it for good in the bottom dock area.
    void Pin(QDockWidget* dock);
    // Makes it a floating window with its header under globalPos.
    void Float(QDockWidget* dock, QPoint globalPos);

    // Slides back unless the pointer is over the panel or the strip or a
    // popup menu is open; the away timer ends here.
    void CheckPointerAway();

    QDockWidget* SlidOut() const { return m_slidOut; }
    QList<QDockWidget*> Docks() const;
    QToolBar* Strip() const { return m_strip; }
    QTabBar* Tabs() const { return m_tabs; }
    QFrame* Panel() const { return m_panel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPanel();
    void HidePanel();
    void PutInPanel(QDockWidget* dock);
    void Release(QDockWidget* dock);
    void Forget(const QDockWidget* dock);
    void HoverAt(QPoint pos);
    void ResizePanel(int height);
    void FitPanel();
    QRect PanelRect() const;
    bool PointerOver(const QWidget* widget) const;
    void ShowTabStates();
    void FocusChanged(QWidget* old, QWidget* now);

    QMainWindow& m_window;
    TDelays m_delays;
    QToolBar* m_strip = nullptr;
    QTabBar* m_tabs = nullptr;
    QFrame* m_panel = nullptr;
    QLabel* m_caption = nullptr;
    QPropertyAnimation* m_animation = nullptr;
    QTimer* m_hoverTimer = nullptr;
    QTimer* m_awayTimer = nullptr;
    QList<QDockWidget*> m_docks; // in tab order
    // The height each slides out to, the width it floats at.
    QHash<QDockWidget*, QSize> m_sizes;
    // Raw, not QPointer: a dock widget announces its end (destroyed) while
    // it is only a QWidget any more, and Forget clears this then.
    QDockWidget* m_slidOut = nullptr;
    int m_hoverIndex = -1;
};
