#include "app/main_window_keys.h"

#include "app/about.h"
#include "app/auto_hide_strip.h"
#include "app/main_window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QUrl>

namespace {

enum class TKey { None, NextRegion, PreviousRegion, Close, Quit, Guide };

TKey KeyOf(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    switch (key.key()) {
    case Qt::Key_F6:
        if (modifiers == Qt::NoModifier)
            return TKey::NextRegion;
        return modifiers == Qt::ShiftModifier ? TKey::PreviousRegion : TKey::None;
    case Qt::Key_F4:
    case Qt::Key_W:
        return modifiers == Qt::ControlModifier ? TKey::Close : TKey::None;
    case Qt::Key_Q:
        return modifiers == Qt::ControlModifier ? TKey::Quit : TKey::None;
    case Qt::Key_F1:
        return modifiers == Qt::NoModifier ? TKey::Guide : TKey::None;
    default:
        return TKey::None;
    }
}

// Where the focus goes in a window: the control it had last, else its
// first control that Tab reaches.
QWidget* FocusTarget(QWidget* window)
{
    if (QWidget* last = window->focusWidget(); last && last != window && last->isVisible())
        return last;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (window->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
            && w->isVisibleTo(window))
            return w;
    return window;
}

QDockWidget* DockAround(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* dock = qobject_cast<QDockWidget*>(w))
            return dock;
    return nullptr;
}

} // namespace

TMainWindowKeys::TMainWindowKeys(TForm_main& window)
    : QObject(&window)
    , m_window(window)
{
    qApp->installEventFilter(this);
}

bool TMainWindowKeys::Belongs(const QWidget* widget) const
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == &m_window)
            return true;
    return false;
}

QList<QWidget*> TMainWindowKeys::Regions() const
{
    QList<QWidget*> regions;
    if (QMdiSubWindow* child = m_window.MdiArea->currentSubWindow(); child && child->isVisible())
        regions << child;
    for (QDockWidget* dock : m_window.findChildren<QDockWidget*>())
        if (dock->isVisible())
            regions << dock;
    if (QTabBar* tabs = m_window.Strip().Tabs(); tabs->isVisible() && tabs->count() > 0)
        regions << tabs;
    return regions;
}

void TMainWindowKeys::CycleRegions(bool forward)
{
    const QList<QWidget*> regions = Regions();
    if (regions.isEmpty())
        return;
    QWidget* focus = QApplication::focusWidget();
    qsizetype current = -1;
    for (qsizetype i = 0; i < regions.size(); ++i)
        if (focus && (focus == regions[i] || regions[i]->isAncestorOf(focus) || DockAround(focus) == regions[i]))
            current = i;
    const qsizetype count = regions.size();
    const qsizetype next = current < 0 ? (forward ? 0 : count - 1) : (current + (forward ? 1 : count - 1)) % count;
    QWidget* region = regions[next];
    if (auto* child = qobject_cast<QMdiSubWindow*>(region))
        m_window.MdiArea->setActiveSubWindow(child);
    if (region->isWindow())
        region->activateWindow();
    else
        region->window()->activateWindow();
    FocusTarget(region)->setFocus(Qt::ShortcutFocusReason);
}

void TMainWindowKeys::CloseFocusedWindow()
{
    if (QDockWidget* dock = DockAround(QApplication::focusWidget()); dock && Belongs(dock)) {
        dock->close();
        return;
    }
    if (QMdiSubWindow* child = m_window.MdiArea->currentSubWindow())
        child->close();
}

bool TMainWindowKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    QWidget* focus = QApplication::focusWidget();
    // Once per key, at the widget it is sent to first.
    if (watched != focus && !(focus == nullptr && watched == QApplication::activeWindow()))
        return false;
    if (!Belongs(focus ? focus : QApplication::activeWindow()))
        return false;
    const TKey key = KeyOf(*static_cast<QKeyEvent*>(event));
    if (key == TKey::None)
        return false;
    event->accept();
    if (event->type() == QEvent::ShortcutOverride)
        return true;
    switch (key) {
    case TKey::NextRegion:
    case TKey::PreviousRegion:
        CycleRegions(key == TKey::NextRegion);
        break;
    case TKey::Close:
        CloseFocusedWindow();
        break;
    case TKey::Quit:
        // After the key's delivery: closing ends the window the key is in.
        QMetaObject::invokeMethod(&m_window, [this] { m_window.close(); }, Qt::QueuedConnection);
        break;
    case TKey::Guide:
        OpenGuide();
        break;
    case TKey::None:
        break;
    }
    return true;
}

void OpenGuide()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(GuidePath()));
}
