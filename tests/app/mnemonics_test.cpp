#include "app/main_window.h"
#include "app/mnemonics.h"
#include "tests/support/udp_port.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The first letter no earlier caption took; a caption with a mark keeps it;
// one without letters stays as it is.
TEST(Mnemonics, TakeTheFirstFreeLetter)
{
    QSet<QChar> used;
    const struct {
        const char* caption;
        const char* marked;
    } steps[] = {
        { "Вход", "&Вход" },
        { "Выход", "В&ыход" },
        { "вывод", "выв&од" }, // "в" and "ы" are taken, whatever their case
        { "&Сеть", "&Сеть" }, // kept; its menu counts it before any caption
        { "Сервис", "&Сервис" },
        { "…", "…" },
        { "Лог 2", "&Лог 2" },
        { "Лог", "Ло&г" },
    };
    for (const auto& step : steps) {
        const QString marked = WithMnemonic(QString::fromUtf8(step.caption), used);
        EXPECT_EQ(marked, QString::fromUtf8(step.marked)) << step.caption;
    }
}

// Every menu and every item of the main window has a mnemonic of its own
// within its menu; assistive technology reads the captions without the
// mark; "Мой шифр", in no menu, has none: its key is Ctrl+Shift+M.
TEST(Mnemonics, EveryMenuAndItemHasOneOfItsOwn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    QFile net(QStringLiteral("net.cfg"));
    ASSERT_TRUE(net.open(QIODevice::WriteOnly));
    net.write(
        QStringLiteral("Host=127.0.0.1\r\nHostPort=%1\r\nServerPort=%1\r\n").arg(FreeUdpPort()).toLatin1());
    net.close();
    {
        TForm_main form;
        const auto check = [](const QString& where, const QList<QAction*>& actions) {
            QSet<QString> keys;
            for (QAction* action : actions) {
                if (action->isSeparator())
                    continue;
                const QKeySequence key = QKeySequence::mnemonic(action->text());
                EXPECT_FALSE(key.isEmpty()) << where.toStdString() << ": " << action->text().toStdString();
                EXPECT_FALSE(keys.contains(key.toString()))
                    << where.toStdString() << ": " << action->text().toStdString();
                keys.insert(key.toString());
            }
        };
        check(QStringLiteral("menu bar"), form.menuBar()->actions());
        for (QMenu* menu : form.menuBar()->findChildren<QMenu*>()) {
            check(menu->title(), menu->actions());
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(menu);
            for (int i = 0; i < read->childCount(); ++i)
                EXPECT_FALSE(read->child(i)->text(QAccessible::Name).contains(u'&'))
                    << read->child(i)->text(QAccessible::Name).toStdString();
        }
        EXPECT_FALSE(form.AMyCrypt->text().contains(u'&'));
        EXPECT_EQ(form.AMyCrypt->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+M")));
    }
    QDir::setCurrent(previous);
}

} // namespace
