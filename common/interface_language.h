#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QTranslator;

// The languages the interface speaks: Russian, the language its texts are
// written in, first; then those it has a translation for.
QStringList InterfaceLanguages();

// The language the desktop asks for, from QLocale::system().uiLanguages()
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG): the first of them that the
// interface speaks. Russian for the C and POSIX locales and when the
// interface speaks none of them.
QString DesktopInterfaceLanguage(const QStringList& uiLanguages);

// The value of the last --lang among arguments (the program's name
// first), empty when there is none.
QString RequestedInterfaceLanguage(const QStringList& arguments);

// The language of this start: the one --lang asks for when the interface
// speaks it, otherwise the desktop's.
QString ChooseInterfaceLanguage(const QStringList& arguments, const QStringList& uiLanguages);

// The language the interface speaks now ("ru" or "en"), for what draws its
// own texts, such as the labels of the circuit pictures.
QString InterfaceLanguage();

// While it lives, the running application speaks language: the program's
// own translation (built in; Russian needs none) and the toolkit's
// (qtbase_<language> from Qt's translations folder) are installed.
class TInterfaceTranslation final {
public:
    explicit TInterfaceTranslation(const QString& language);
    ~TInterfaceTranslation();
    TInterfaceTranslation(const TInterfaceTranslation&) = delete;
    TInterfaceTranslation& operator=(const TInterfaceTranslation&) = delete;

private:
    QString m_previous;
    std::unique_ptr<QTranslator> m_program;
    std::unique_ptr<QTranslator> m_toolkit;
};
