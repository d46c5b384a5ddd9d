/*
 * Walks a menu tree and gives captions their mnemonics. The items of one menu share a set of taken
 * letters, and a submenu starts with a fresh set. Only actions present at the call are marked, so
 * the menus must be filled first.
 */
#include "app/mnemonics.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// The letter after a single "&", folded, or a null character.
QChar MnemonicOf(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return caption[i + 1].toLower();
        // Steps over the second half of "&&", a literal ampersand, so "A&&B" counts as having no
        // mnemonic.
        ++i;
    }
    return {};
}

void Mark(const QList<QAction*>& actions)
{
    // Existing mnemonics are collected before new ones are given, so an early item cannot take a
    // letter that a later item already has.
    QSet<QChar> used;
    for (const QAction* action : actions)
        if (const QChar taken = MnemonicOf(action->text()); !taken.isNull())
            used.insert(taken);
    for (QAction* action : actions) {
        if (action->isSeparator() || action->text().isEmpty())
            continue;
        const QString marked = WithMnemonic(action->text(), used);
        if (marked == action->text())
            continue;
        if (QMenu* menu = action->menu())
            menu->setTitle(marked);
        else
            action->setText(marked);
    }
}

} // namespace

QString WithMnemonic(const QString& caption, QSet<QChar>& used)
{
    if (!MnemonicOf(caption).isNull())
        return caption;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar letter = caption[i].toLower();
        // With f taken, "File" becomes "F&ile" and i is taken too.
        if (caption[i].isLetterOrNumber() && !used.contains(letter)) {
            used.insert(letter);
            QString marked = caption;
            marked.insert(i, u'&');
            return marked;
        }
    }
    return caption;
}

void AddMnemonics(QMenu& menu)
{
    Mark(menu.actions());
    for (QAction* action : menu.actions())
        if (QMenu* submenu = action->menu())
            AddMnemonics(*submenu);
}

void AddMnemonics(QMenuBar& bar)
{
    Mark(bar.actions());
    for (QAction* action : bar.actions())
        if (QMenu* menu = action->menu())
            AddMnemonics(*menu);
}
