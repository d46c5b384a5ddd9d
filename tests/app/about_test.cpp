#include "app/about.h"
#include "app/main_window.h"
#include "common/error_report.h"
#include "tests/support/modal_driver.h"
#include "tests/support/wait.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(About, TextNamesVersionLicenceAndGuide)
{
    const QString text = AboutText(QStringLiteral("/opt/doc/guide & notes.md"));
    EXPECT_TRUE(text.contains(QStringLiteral("версия " STREAMLAB_VERSION)));
    EXPECT_TRUE(text.contains(QStringLiteral("Лицензия: MIT")));
    EXPECT_TRUE(text.contains(QStringLiteral("/opt/doc/guide &amp; notes.md")));
}

TEST(About, GuideIsLookedForBesideTheProgram)
{
    const QString guide = GuidePath();
    EXPECT_TRUE(guide.endsWith(QStringLiteral("/share/doc/streamlab/guide.ru.md"))) << guide.toStdString();
    EXPECT_TRUE(QDir::isAbsolutePath(guide));
}

// The item closes the lab menu and opens before any login.
TEST(About, LastItemOfTheLabMenuShowsTheText)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const TErrorSink sink = SetErrorSink([](const QString&, const QString&) {});
    {
        TForm_main form;
        form.show();
        ASSERT_FALSE(form.IsLoggedIn());
        ASSERT_EQ(form.LabMenu->actions().last(), form.AAbout);
        EXPECT_EQ(form.AAbout->iconText(), QStringLiteral("О программе"));
        EXPECT_TRUE(form.AAbout->isEnabled());

        QString shown;
        WhenModal<QMessageBox>(form, [&shown](QMessageBox& box) {
            shown = box.text();
            box.accept();
        });
        form.AAbout->trigger();
        EXPECT_EQ(shown, AboutText(GuidePath()));
    }
    SetErrorSink(sink);
    QDir::setCurrent(previous);
}

} // namespace
