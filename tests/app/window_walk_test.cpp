// Every window, dialog and menu the main window reaches, walked in each
// interface language: every control Tab reaches is named, no label that
// takes the focus is empty, and no mnemonic is used twice in a window, nor
// by a control of a window in the client area and a menu title.

#include "app/auto_hide_strip.h"
#include "app/first_user_window.h"
#include "app/main_window.h"
#include "app/window_kinds.h"
#include "common/interface_language.h"
#include "tests/support/main_window_fixture.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Shown when the page it lies on is shown: hidden only by its own choice or
// an ancestor's, not because another tab page is in front.
bool ShownInItsPage(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* w = widget; w && w != window; w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return false;
    return true;
}

// Line fields inside a spin or combo box are read as that box.
bool PartOfABox(const QWidget* widget)
{
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent))
            return true;
    return false;
}

QString Where(const QString& window, const QWidget* widget)
{
    return QStringLiteral("%1: %2 %3").arg(window, QString::fromLatin1(widget->metaObject()->className()),
        widget->objectName());
}

QString MnemonicOf(const QString& text)
{
    // The letter alone, without "Alt+".
    return QKeySequence::mnemonic(text).toString().section(u'+', -1).toLower();
}

// The mnemonics of the controls in window, each with what carries it.
QList<QPair<QString, QString>> Mnemonics(const QWidget* window, const QList<QWidget*>& apart)
{
    QList<QPair<QString, QString>> found;
    const auto add = [&found](const QString& text) {
        if (const QString key = MnemonicOf(text); !key.isEmpty())
            found.append({ key, text });
    };
    QList<const QWidget*> widgets { window };
    for (const QWidget* w : window->findChildren<QWidget*>())
        if (std::none_of(apart.begin(), apart.end(), [w](QWidget* a) { return a == w || a->isAncestorOf(w); }))
            widgets << w;
    for (const QWidget* w : widgets) {
        if (!ShownInItsPage(w, window))
            continue;
        if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            add(button->text());
        else if (const auto* label = qobject_cast<const QLabel*>(w); label && label->buddy())
            add(label->text());
        else if (const auto* group = qobject_cast<const QGroupBox*>(w))
            add(group->title());
        else if (const auto* tabs = qobject_cast<const QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs->tabText(i));
    }
    return found;
}

class WindowWalk : public TMainWindowTest {
protected:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        WriteFile("login.psw", "demo=pw\r\n");
        WriteLoopbackNetCfg();
    }

    // What a user of the keyboard or of a screen reader would stumble on in
    // window: a control Tab reaches without a name, an empty label that
    // takes the focus, a mnemonic used twice or used by a menu title too.
    void Check(const QString& title, QWidget* window, const QSet<QString>& menuKeys,
        const QList<QWidget*>& apart = {}, QStringList* faults = nullptr)
    {
        QStringList& found = faults ? *faults : m_faults;
        QList<QWidget*> widgets { window };
        for (QWidget* w : window->findChildren<QWidget*>())
            if (std::none_of(apart.begin(), apart.end(), [w](QWidget* a) { return a == w || a->isAncestorOf(w); }))
                widgets << w;
        for (QWidget* w : widgets) {
            // A control that hands its focus on is read as the one it hands it to.
            if (!ShownInItsPage(w, window) || !(w->focusPolicy() & Qt::TabFocus) || PartOfABox(w)
                || w->focusProxy())
                continue;
            if (w == window && !qobject_cast<QLabel*>(w))
                continue;
            if (const auto* label = qobject_cast<QLabel*>(w); label && label->text().isEmpty())
                found << Where(title, w) + QStringLiteral(" takes the focus and is empty");
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(w);
            if (!read || read->text(QAccessible::Name).trimmed().isEmpty())
                found << Where(title, w) + QStringLiteral(" has no name");
        }
        QHash<QString, QString> taken;
        for (const auto& [key, text] : Mnemonics(window, apart)) {
            if (taken.contains(key))
                found << QStringLiteral("%1: Alt+%2 on \"%3\" and \"%4\"").arg(title, key, taken[key], text);
            else if (menuKeys.contains(key))
                found << QStringLiteral("%1: Alt+%2 on \"%3\" and a menu title").arg(title, key, text);
            taken.insert(key, text);
        }
    }

    void CheckMenus(const QMenuBar& bar)
    {
        const auto check = [this](const QString& where, const QList<QAction*>& actions) {
            QHash<QString, QString> taken;
            for (const QAction* action : actions) {
                if (action->isSeparator())
                    continue;
                const QString key = MnemonicOf(action->text());
                if (key.isEmpty())
                    m_faults << QStringLiteral("%1: \"%2\" has no mnemonic").arg(where, action->text());
                else if (taken.contains(key))
                    m_faults << QStringLiteral("%1: Alt+%2 on \"%3\" and \"%4\"")
                                    .arg(where, key, taken[key], action->text());
                taken.insert(key, action->text());
            }
        };
        check(QStringLiteral("menu bar"), bar.actions());
        for (QMenu* menu : bar.findChildren<QMenu*>()) {
            // As when the user opens it: a caption that changed gets its mark then.
            Q_EMIT menu->aboutToShow();
            check(menu->title(), menu->actions());
        }
    }

    // Opens every window kind and every dialog the actions reach, in the
    // language now installed, and checks each.
    void Walk(const char* language)
    {
        const QString prefix = QString::fromLatin1(language) + QStringLiteral(": ");
        QTimer modalReader;
        modalReader.setInterval(5);
        QObject::connect(&modalReader, &QTimer::timeout, &modalReader, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // The toolkit's own file dialog is not the program's to name.
            if (!qobject_cast<QFileDialog*>(dialog))
                Check(prefix + dialog->windowTitle(), dialog, {});
            dialog->reject();
        });
        modalReader.start();

        TForm_main& form = FreshForm();
        form.ALogin->trigger();
        form.SetLoggedIn(true);
        QSet<QString> menuKeys;
        for (const QAction* menu : form.menuBar()->actions())
            menuKeys << MnemonicOf(menu->text());
        for (QAction* action : form.Actions())
            if (action != form.ALogin && action != form.ALogout && action->isEnabled())
                action->trigger();
        QCoreApplication::processEvents();
        QSet<QWidget*> labs;
        for (const TWindowKind& kind : WindowKinds())
            if (kind.Window && kind.Place == TMenuPlace::Lab)
                labs << kind.Window(form.Registry());
        for (QMdiSubWindow* child : form.MdiArea->subWindowList())
            Check(prefix + child->windowTitle(), child, menuKeys, {}, labs.contains(child) ? &m_labFaults : nullptr);
        for (QDockWidget* log : form.findChildren<QDockWidget*>()) {
            form.Strip().SlideOut(log, false);
            Check(prefix + log->windowTitle(), form.Strip().Panel(), menuKeys);
        }
        form.Strip().SlideBack();
        // The main window's own controls: its tool bar and the log strip.
        Check(prefix + form.windowTitle(), &form, menuKeys, { form.MdiArea, form.Strip().Panel() });
        CheckMenus(*form.menuBar());
        auto* firstUser = new TForm_first_user(m_dir.path(), &form);
        firstUser->show();
        Check(prefix + firstUser->windowTitle(), firstUser, {});
        firstUser->close();
        form.ALogout->trigger();
        m_form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QStringList m_faults;
    // Of the windows of the menu "Лаборатория".
    QStringList m_labFaults;
};

TEST_F(WindowWalk, EveryControlIsNamedAndEveryMnemonicOnceInBothLanguages)
{
    for (const char* language : { "ru", "en" }) {
        const TInterfaceTranslation translation(QString::fromLatin1(language));
        Walk(language);
    }
    EXPECT_TRUE(m_faults.isEmpty()) << m_faults.join(u'\n').toStdString();
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(u'\n').toStdString();
}

// The same for the windows of the menu "Лаборатория".
TEST_F(WindowWalk, TheLabWindowsToo)
{
    for (const char* language : { "ru", "en" }) {
        const TInterfaceTranslation translation(QString::fromLatin1(language));
        Walk(language);
    }
    EXPECT_TRUE(m_labFaults.isEmpty()) << m_labFaults.join(u'\n').toStdString();
}

} // namespace
