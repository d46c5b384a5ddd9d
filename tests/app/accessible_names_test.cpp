#include "app/main_window.h"
#include "lab/channel.h"
#include "lab/cryptanalysis.h"
#include "lab/replay_window.h"
#include "net/net.h"
#include "tests/support/main_window_fixture.h"
#include "users/login.h"
#include "users/login_users.h"
#include "windows/chat.h"
#include "windows/descrembler.h"
#include "windows/mycrypt.h"
#include "windows/scrembler.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// The controls a user types into, picks from or reads a table in.
bool IsInput(QWidget* widget)
{
    return qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget)
        || qobject_cast<QTextEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget)
        || qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractItemView*>(widget)
        || widget->inherits("TCharMaskEdit") || widget->inherits("TStartRegEdit");
}

// Line fields inside a spin box or a combo box are read as that box.
bool IsPartOfAnother(QWidget* widget)
{
    for (QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget())
        if (qobject_cast<QAbstractSpinBox*>(parent) || qobject_cast<QComboBox*>(parent)
            || parent->inherits("TStartRegEdit") || qobject_cast<QAbstractItemView*>(parent))
            return true;
    return false;
}

// The tab page an input lies on, or the window: one screen's worth, within
// which names must differ.
QWidget* PageOf(QWidget* widget, QWidget* window)
{
    for (QWidget* page = widget; page && page != window; page = page->parentWidget())
        if (qobject_cast<QStackedWidget*>(page->parentWidget()))
            return page;
    return window;
}

// Every input of window with the name assistive technology reads it by.
QMap<QWidget*, QString> InputNames(QWidget* window)
{
    QMap<QWidget*, QString> names;
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (IsInput(widget) && !IsPartOfAnother(widget))
            names.insert(widget, QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name));
    return names;
}

class AccessibleNamesTest : public TMainWindowTest {
public:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        WriteLoopbackNetCfg();
        Form().SetLoggedIn(true);
    }
};

// Each input is read by a name of its own: none is nameless, and no two of
// a window (or of one of its tab pages) share one.
TEST_F(AccessibleNamesTest, EveryInputHasANameOfItsOwn)
{
    TForm_main& f = *m_form;
    for (QAction* action :
        { f.AScrembler, f.ADeScrembler, f.AChat, f.AMyCrypt, f.AChannel, f.ACryptanalysis })
        action->trigger();
    const TWindowRegistry& r = f.Registry();
    TForm_login login;
    TForm_login_users users({});
    TForm_net net;
    TForm_replay replay(&f, f.Workbench(), m_dir.filePath(QStringLiteral("нет.pcap")));
    const std::pair<const char*, QWidget*> windows[] = {
        { "scrembler", r.Form_scrembler },
        { "descrembler", r.Form_descrembler },
        { "chat", r.Form_chat },
        { "mycrypt", r.Form_mycrypt },
        { "channel", r.Labs.Find<TForm_channel>() },
        { "cryptanalysis", r.Labs.Find<TForm_cryptanalysis>() },
        { "login", &login },
        { "registration", &users },
        { "net", &net },
        { "replay", &replay },
    };
    for (const auto& [title, window] : windows) {
        ASSERT_NE(window, nullptr) << title;
        const QMap<QWidget*, QString> names = InputNames(window);
        EXPECT_FALSE(names.isEmpty()) << title;
        QMap<QPair<QWidget*, QString>, int> uses;
        for (auto it = names.begin(); it != names.end(); ++it) {
            EXPECT_FALSE(it.value().trimmed().isEmpty())
                << title << ": " << it.key()->metaObject()->className() << " "
                << it.key()->objectName().toStdString() << " has no name";
            ++uses[{ PageOf(it.key(), window), it.value() }];
        }
        for (auto it = uses.begin(); it != uses.end(); ++it)
            EXPECT_EQ(it.value(), 1) << title << ": \"" << it.key().second.toStdString() << "\" names "
                                     << it.value() << " inputs";
    }
}

} // namespace
