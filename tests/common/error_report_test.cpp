#include "common/error_report.h"

#include "common/app_error.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(ErrorReport, TitleFromTheProgramFile)
{
    EXPECT_EQ(ApplicationTitle(QStringLiteral("/usr/bin/streamlab")), QStringLiteral("Streamlab"));
    EXPECT_EQ(ApplicationTitle(QStringLiteral("C:/Lab/SCREMBLER.tar.exe")), QStringLiteral("Scrembler"));
    EXPECT_EQ(ApplicationTitle(QStringLiteral("мойШифр")), QStringLiteral("Мойшифр"));
}

TEST(ErrorReport, FullStopRule)
{
    EXPECT_EQ(WithFullStop(QStringLiteral("Host not found")), QStringLiteral("Host not found."));
    EXPECT_EQ(WithFullStop(QStringLiteral("Ошибка")), QStringLiteral("Ошибка."));
    EXPECT_EQ(WithFullStop(QStringLiteral("code 7")), QStringLiteral("code 7."));
    for (const char* unchanged : { "Done.", "(x)", "trailing ", "\"q\"", "'q'", "" })
        EXPECT_EQ(WithFullStop(QString::fromLatin1(unchanged)), QString::fromLatin1(unchanged));
}

TEST(ErrorReport, GuardedReportsWhatEscapes)
{
    QStringList shown;
    const TErrorSink previous
        = SetErrorSink([&](const QString&, const QString& text) { shown.append(text); });
    Guarded([] { throw TAppError(QStringLiteral("Stream write error")); });
    Guarded([] { throw std::runtime_error("plain"); });
    Guarded([] {});
    SetErrorSink(previous);
    EXPECT_EQ(shown, (QStringList { QStringLiteral("Stream write error."), QStringLiteral("plain.") }));
}

} // namespace
