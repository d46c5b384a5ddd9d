#include "common/interface_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

const QString kRussian = QStringLiteral("ru");

QString g_language = kRussian;

// "en-GB" and "en_GB" speak "en"; "C" and "POSIX" speak none of ours.
QString LanguageOf(const QString& name)
{
    return name.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
}

// The program's translations, built into its resources by the build:
// a language is spoken once its streamlab_<language>.qm is there.
const QString kTranslations = QStringLiteral(":/i18n");
const QString kTranslationPrefix = QStringLiteral("streamlab_");
const QString kTranslationSuffix = QStringLiteral(".qm");

} // namespace

QStringList InterfaceLanguages()
{
    QStringList languages { kRussian };
    const QStringList files = QDir(kTranslations).entryList(
        { kTranslationPrefix + u'*' + kTranslationSuffix }, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        const QString language
            = file.mid(kTranslationPrefix.size(), file.size() - kTranslationPrefix.size() - kTranslationSuffix.size());
        if (!languages.contains(language))
            languages.append(language);
    }
    return languages;
}

QString DesktopInterfaceLanguage(const QStringList& uiLanguages)
{
    for (const QString& name : uiLanguages) {
        // Ends the search at once, so the list C, en gives Russian although English follows.
        if (name == u"C" || name == u"POSIX")
            return kRussian;
        const QString language = LanguageOf(name);
        if (InterfaceLanguages().contains(language))
            return language;
    }
    return kRussian;
}

QString RequestedInterfaceLanguage(const QStringList& arguments)
{
    QString requested;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        for (const QString& option : { QStringLiteral("--lang"), QStringLiteral("-lang") }) {
            // A later option overrides an earlier one. An option that comes last with no value
            // after it changes nothing.
            if (argument == option && i + 1 < arguments.size())
                requested = arguments[i + 1];
            else if (argument.startsWith(option + u'='))
                requested = argument.mid(option.size() + 1);
        }
    }
    return requested;
}

QString ChooseInterfaceLanguage(const QStringList& arguments, const QStringList& uiLanguages)
{
    const QString requested = RequestedInterfaceLanguage(arguments);
    // The requested name must match exactly: en-GB is not shortened here and leaves the choice to
    // the desktop's list.
    return InterfaceLanguages().contains(requested) ? requested : DesktopInterfaceLanguage(uiLanguages);
}

QString InterfaceLanguage()
{
    return g_language;
}

TInterfaceTranslation::TInterfaceTranslation(const QString& language)
    : m_previous(g_language)
{
    // Russian, the sources' language, has a translation only for the plural
    // forms of its numbers.
    m_program = std::make_unique<QTranslator>();
    if (m_program->load(kTranslations + u'/' + kTranslationPrefix + language + kTranslationSuffix))
        QCoreApplication::installTranslator(m_program.get());
    else
        m_program.reset();
    // A missing toolkit translation leaves the toolkit's own English.
    m_toolkit = std::make_unique<QTranslator>();
    if (m_toolkit->load(
            QStringLiteral("qtbase_%1").arg(language), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(m_toolkit.get());
    g_language = language;
}

// Nested objects must go in reverse order of creation, since each restores the language it found.
// Removing a translator that was never installed has no effect, so a failed load needs no record.
TInterfaceTranslation::~TInterfaceTranslation()
{
    if (m_program)
        QCoreApplication::removeTranslator(m_program.get());
    QCoreApplication::removeTranslator(m_toolkit.get());
    g_language = m_previous;
}
