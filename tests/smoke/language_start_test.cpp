// The language a start speaks, chosen from the desktop's settings or
// --lang, as the built program shows it in its help and its refusals.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One start of the program: the environment and arguments it gets, and what it must answer.
struct TLanguageCase {
    const char* name;
    QStringList environment; // NAME=value; the language variables start unset
    QStringList arguments;
    // 0 when the help was asked for, 2 when the command line is refused.
    int exitStatus;
    const char* output; // contained in standard output
    const char* error; // contained in standard error
};

// GoogleTest finds this by argument type and names the row in its messages instead of dumping the
// struct's bytes.
void PrintTo(const TLanguageCase& c, std::ostream* out)
{
    *out << c.name;
}

class StartLanguage : public ::testing::TestWithParam<TLanguageCase> { };

// The same line of the help in each language; finding one of them tells which language the start
// chose.
const char* const kRussianHelp = "Показать эту справку и выйти.";
const char* const kEnglishHelp = "Show this help and exit.";

TEST_P(StartLanguage, SpeaksTheChosenLanguage)
{
    const TLanguageCase& c = GetParam();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The machine's own language must not decide a row, so these go before the row's settings are
    // put in. Without a display the program has to answer on the terminal alone.
    for (const char* name : { "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "DISPLAY", "WAYLAND_DISPLAY" })
        environment.remove(QString::fromLatin1(name));
    // Split at the first equals sign only: LANG=en_US.UTF-8 gives LANG and en_US.UTF-8, and a
    // value may hold further equals signs.
    for (const QString& setting : c.environment)
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    // A fresh, empty folder to start in, so that the relative path no/such of the last row cannot
    // exist.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder.path());
    program.start(QStringLiteral(STREAMLAB_EXECUTABLE), c.arguments);
    // The exit code and the output are complete only after the program has ended, so nothing below
    // makes sense if this fails.
    ASSERT_TRUE(program.waitForFinished(60000));
    const QString output = QString::fromUtf8(program.readAllStandardOutput());
    const QString error = QString::fromUtf8(program.readAllStandardError());
    EXPECT_EQ(program.exitCode(), c.exitStatus) << error.toStdString();
    EXPECT_TRUE(output.contains(QString::fromUtf8(c.output))) << output.toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
}

const QStringList kHelp { QStringLiteral("--help") };

// Russian is the fallback: for C, for POSIX, for nothing set and for a language without a
// translation. LANGUAGE and LC_MESSAGES each win over LANG, and LANGUAGE is a list tried in order,
// so de:en passes over German and ends at English. The row names become test names, so they keep
// to letters, digits and underscores and must differ within a suite.
INSTANTIATE_TEST_SUITE_P(Desktop, StartLanguage,
    ::testing::Values(TLanguageCase { "C", { QStringLiteral("LANG=C") }, kHelp, 0, kRussianHelp, "" },
        TLanguageCase { "POSIX", { QStringLiteral("LC_ALL=POSIX") }, kHelp, 0, kRussianHelp, "" },
        TLanguageCase { "nothing_set", {}, kHelp, 0, kRussianHelp, "" },
        TLanguageCase { "Russian", { QStringLiteral("LANG=ru_RU.UTF-8") }, kHelp, 0, kRussianHelp, "" },
        TLanguageCase { "English", { QStringLiteral("LANG=en_US.UTF-8") }, kHelp, 0, kEnglishHelp, "" },
        TLanguageCase { "LANGUAGE_en", { QStringLiteral("LANGUAGE=en"), QStringLiteral("LANG=ru_RU.UTF-8") },
            kHelp, 0, kEnglishHelp, "" },
        TLanguageCase { "LC_MESSAGES_over_LANG",
            { QStringLiteral("LC_MESSAGES=en_GB.UTF-8"), QStringLiteral("LANG=ru_RU.UTF-8") }, kHelp, 0,
            kEnglishHelp, "" },
        TLanguageCase {
            "untranslated_German", { QStringLiteral("LC_ALL=de_DE.UTF-8") }, kHelp, 0, kRussianHelp, "" },
        TLanguageCase { "German_then_English",
            { QStringLiteral("LANGUAGE=de:en"), QStringLiteral("LANG=de_DE.UTF-8") }, kHelp, 0, kEnglishHelp,
            "" }),
    [](const auto& param) { return std::string(param.param.name); });

INSTANTIATE_TEST_SUITE_P(CommandLine, StartLanguage,
    ::testing::Values(TLanguageCase { "lang_en_on_a_Russian_desktop", { QStringLiteral("LANG=ru_RU.UTF-8") },
                          { QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--help") }, 0,
                          "Interface language: ru (Russian) or en (English).", "" },
        TLanguageCase { "lang_ru_on_an_English_desktop", { QStringLiteral("LANGUAGE=en") },
            { QStringLiteral("--lang=ru"), QStringLiteral("--help") }, 0, kRussianHelp, "" },
        TLanguageCase { "toolkit_message_in_English", { QStringLiteral("LANG=C") },
            { QStringLiteral("-lang"), QStringLiteral("en"), QStringLiteral("--bogus") }, 2, "",
            "streamlab: Unknown option 'bogus'.\nSee streamlab --help\n" },
        TLanguageCase { "toolkit_message_in_Russian", { QStringLiteral("LANG=en_US.UTF-8") },
            { QStringLiteral("--lang"), QStringLiteral("ru"), QStringLiteral("--bogus") }, 2, "",
            "streamlab: Неизвестный параметр «bogus».\nСправка: streamlab --help\n" },
        TLanguageCase { "unknown_language", { QStringLiteral("LANG=en_US.UTF-8") },
            { QStringLiteral("--lang"), QStringLiteral("de") }, 2, "",
            "streamlab: --lang: no language \"de\" (there are ru and en).\nSee streamlab --help\n" },
        TLanguageCase { "missing_folder_in_English", { QStringLiteral("LANGUAGE=en") },
            { QStringLiteral("--dir"), QStringLiteral("no/such") }, 2, "", "no/such\" not found.\n" }),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
