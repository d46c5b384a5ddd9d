#pragma once

#include <QSet>
#include <QString>

class QMenu;
class QMenuBar;

// caption with a mnemonic: the first letter or digit that none of used
// has taken, marked with "&" and added to used; unchanged when it holds a
// mnemonic already or every letter is taken. Letters compare without case.
QString WithMnemonic(const QString& caption, QSet<QChar>& used);

// Gives every menu of bar and every item of those menus a mnemonic of its
// own within its menu, keeping the ones they have.
void AddMnemonics(QMenuBar& bar);
void AddMnemonics(QMenu& menu);
