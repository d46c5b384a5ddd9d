#include "common/interface_language.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(InterfaceLanguage, FollowsTheFirstDesktopLanguageThatHasATranslation)
{
    struct Row {
        QStringList uiLanguages;
        const char* expected;
    };
    const Row rows[] = {
        { { QStringLiteral("C") }, "ru" },
        { { QStringLiteral("POSIX") }, "ru" },
        { {}, "ru" },
        { { QStringLiteral("ru-RU"), QStringLiteral("ru-Cyrl-RU"), QStringLiteral("ru") }, "ru" },
        { { QStringLiteral("en-US"), QStringLiteral("en-Latn-US"), QStringLiteral("en") }, "en" },
        { { QStringLiteral("en-GB"), QStringLiteral("en-Latn-GB") }, "en" },
        { { QStringLiteral("de-DE"), QStringLiteral("de") }, "ru" },
        { { QStringLiteral("de"), QStringLiteral("de-DE"), QStringLiteral("en"), QStringLiteral("en-US") },
            "en" },
        { { QStringLiteral("uk"), QStringLiteral("ru"), QStringLiteral("en") }, "ru" },
        { { QStringLiteral("fr"), QStringLiteral("C") }, "ru" },
        { { QStringLiteral("en_US") }, "en" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(DesktopInterfaceLanguage(row.uiLanguages), QString::fromLatin1(row.expected))
            << row.uiLanguages.join(u',').toStdString();
}

TEST(InterfaceLanguage, TheCommandLineOverridesTheDesktop)
{
    struct Row {
        QStringList arguments;
        QStringList uiLanguages;
        const char* expected;
    };
    const QString program = QStringLiteral("streamlab");
    const QStringList english { QStringLiteral("en-US") };
    const QStringList russian { QStringLiteral("ru-RU") };
    const Row rows[] = {
        { { program, QStringLiteral("--lang"), QStringLiteral("en") }, russian, "en" },
        { { program, QStringLiteral("--lang=en") }, { QStringLiteral("C") }, "en" },
        { { program, QStringLiteral("-lang"), QStringLiteral("ru") }, english, "ru" },
        { { program, QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--lang=ru") }, english,
            "ru" },
        { { program, QStringLiteral("--lang"), QStringLiteral("de") }, english, "en" },
        { { program, QStringLiteral("--lang") }, english, "en" },
        { { program, QStringLiteral("--dir"), QStringLiteral("en") }, russian, "ru" },
        { { QStringLiteral("--lang=en") }, russian, "ru" }, // the program's own name
    };
    for (const Row& row : rows)
        EXPECT_EQ(ChooseInterfaceLanguage(row.arguments, row.uiLanguages), QString::fromLatin1(row.expected))
            << row.arguments.join(u' ').toStdString();
}

TEST(InterfaceLanguage, ATranslationSpeaksWhileItLives)
{
    EXPECT_EQ(InterfaceLanguage(), QStringLiteral("ru"));
    {
        const TInterfaceTranslation english(QStringLiteral("en"));
        EXPECT_EQ(InterfaceLanguage(), QStringLiteral("en"));
        EXPECT_EQ(QCoreApplication::translate("TForm_main", "Сеть"), QStringLiteral("Network"));
        EXPECT_EQ(QCoreApplication::translate("TLinkStatus", "Отклонено %n датаграмм от %1: %2", nullptr, 1),
            QStringLiteral("Refused 1 datagram from %1: %2"));
        EXPECT_EQ(QCoreApplication::translate("TLinkStatus", "Отклонено %n датаграмм от %1: %2", nullptr, 5),
            QStringLiteral("Refused 5 datagrams from %1: %2"));
        EXPECT_EQ(QDialogButtonBox(QDialogButtonBox::Cancel).buttons().constFirst()->text(),
            QStringLiteral("Cancel"));
    }
    EXPECT_EQ(InterfaceLanguage(), QStringLiteral("ru"));
    EXPECT_EQ(QCoreApplication::translate("TForm_main", "Сеть"), QStringLiteral("Сеть"));
    EXPECT_EQ(QCoreApplication::translate("TLinkStatus", "Отклонено %n датаграмм от %1: %2", nullptr, 5),
        QStringLiteral("Отклонено 5 датаграмм от %1: %2"));
}

// A language is spoken because its translation is built in, not because a
// list names it: each one found translates the interface.
TEST(InterfaceLanguage, EveryBuiltInTranslationIsSpokenRussianFirst)
{
    const QStringList languages = InterfaceLanguages();
    ASSERT_FALSE(languages.isEmpty());
    EXPECT_EQ(languages.constFirst(), QStringLiteral("ru"));
    EXPECT_TRUE(languages.contains(QStringLiteral("en")));
    for (const QString& language : languages.mid(1)) {
        const TInterfaceTranslation translation(language);
        EXPECT_NE(QCoreApplication::translate("TForm_main", "Сеть"), QStringLiteral("Сеть")) << language.toStdString();
    }
}

TEST(InterfaceLanguage, RussianSpeaksTheToolkitInRussianToo)
{
    const TInterfaceTranslation russian(QStringLiteral("ru"));
    EXPECT_EQ(QCoreApplication::translate("TForm_main", "Сеть"), QStringLiteral("Сеть"));
    EXPECT_EQ(
        QDialogButtonBox(QDialogButtonBox::Cancel).buttons().constFirst()->text(), QStringLiteral("Отмена"));
}

} // namespace
