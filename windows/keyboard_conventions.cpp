#include "windows/keyboard_conventions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>

namespace {

bool IsChord(const QKeyEvent& key, Qt::KeyboardModifiers modifiers, Qt::Key code)
{
    return key.key() == code && (key.modifiers() & ~Qt::KeypadModifier) == modifiers;
}

// The visible tabbed page around widget, or null.
QTabWidget* TabsAround(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w); tabs && tabs->isVisible() && tabs->count() > 1)
            return tabs;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// A focused button that Enter presses.
QAbstractButton* PressableButton(QWidget* widget)
{
    auto* button = qobject_cast<QAbstractButton*>(widget);
    return button && button->isEnabled() && button->isVisible() ? button : nullptr;
}

// The focus goes to the first control of the page now shown, or to its tab
// when the page has none.
void FocusFirstControl(QTabWidget& tabs)
{
    QWidget* page = tabs.currentWidget();
    for (QWidget* w = page ? page->nextInFocusChain() : nullptr; w && page->isAncestorOf(w);
         w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(page)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    tabs.tabBar()->setFocus(Qt::TabFocusReason);
}

QPlainTextEdit* TabTypingBox(QWidget* widget)
{
    auto* box = qobject_cast<QPlainTextEdit*>(widget);
    return box && !box->isReadOnly() && box->property("typesTab").toBool() ? box : nullptr;
}

class TKeyboardConventions final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget != QApplication::focusWidget())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool next = IsChord(*key, Qt::ControlModifier, Qt::Key_PageDown);
        const bool previous = IsChord(*key, Qt::ControlModifier, Qt::Key_PageUp);
        if (next || previous) {
            QTabWidget* tabs = TabsAround(widget);
            if (!tabs)
                return false;
            return Claim(*key, [tabs, next] {
                const int count = tabs->count();
                tabs->setCurrentIndex((tabs->currentIndex() + (next ? 1 : count - 1)) % count);
                FocusFirstControl(*tabs);
            });
        }
        const bool enter = IsChord(*key, Qt::NoModifier, Qt::Key_Return)
            || IsChord(*key, Qt::NoModifier, Qt::Key_Enter);
        if (enter) {
            QAbstractButton* button = PressableButton(widget);
            if (!button)
                return false;
            return Claim(*key, [button] { button->animateClick(); });
        }
        if (IsChord(*key, Qt::ControlModifier, Qt::Key_Tab)) {
            QPlainTextEdit* box = TabTypingBox(widget);
            if (!box)
                return false;
            return Claim(*key, [box] {
                // Delivered as the box's own Tab key, so that whoever
                // watches its keys sees the character typed.
                box->setTabChangesFocus(false);
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
                QCoreApplication::sendEvent(box, &tab);
                box->setTabChangesFocus(true);
            });
        }
        return false;
    }

private:
    // The key is this filter's: no shortcut takes it, and its press acts.
    template <typename TAct> static bool Claim(QKeyEvent& key, TAct act)
    {
        key.accept();
        if (key.type() == QEvent::KeyPress)
            act();
        return true;
    }
};

} // namespace

void InstallKeyboardConventions()
{
    static TKeyboardConventions* installed = nullptr;
    if (installed || !qApp)
        return;
    installed = new TKeyboardConventions(qApp);
    qApp->installEventFilter(installed);
}
