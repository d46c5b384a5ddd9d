#include "app/first_user_window.h"
#include "app/main_window.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/wait.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A working folder of its own, the login's message box captured.
class FirstUserTest : public TMainWindowTest {
public:
    void SetUp() override
    {
        TMainWindowTest::SetUp();
        WriteLoopbackNetCfg();
    }

    TForm_main& Form(bool fromMenu)
    {
        m_fromMenu = fromMenu;
        return FreshForm();
    }

    void Prepare(TForm_main& form) override { form.SetStartedFromMenu(m_fromMenu); }

    TForm_first_user* Shown() const { return m_form->findChild<TForm_first_user*>(); }

    bool m_fromMenu = false;
};

// Only a start from the menu without login.psw shows the window, after the
// message box that names the missing file.
TEST_F(FirstUserTest, ShownOnlyForAMenuStartWithoutUsers)
{
    const struct {
        const char* name;
        bool fromMenu;
        bool usersFile;
        bool shown;
    } cases[] = {
        { "menu, no users", true, false, true },
        { "terminal, no users", false, false, false },
    };
    for (const auto& c : cases) {
        m_loginBoxes.clear();
        TForm_main& f = Form(c.fromMenu);
        f.ALogin->trigger();
        EXPECT_EQ(m_loginBoxes, QStringList { QStringLiteral("Нет файла паролей:login.psw") }) << c.name;
        EXPECT_EQ(Shown() != nullptr, c.shown) << c.name;
        EXPECT_FALSE(f.IsLoggedIn()) << c.name;
    }
}

// The window names the folder; its command, run in a shell, adds the first
// user, who then logs in; the copy button puts the command on the clipboard.
TEST_F(FirstUserTest, ItsCommandAddsAUserWhoThenLogsIn)
{
    TForm_main& f = Form(true);
    f.ALogin->trigger();
    TForm_first_user* window = Shown();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Edit_folder->text(), QDir::toNativeSeparators(QDir::currentPath()));
    // The command shows whole, to be read off the screen.
    for (QLineEdit* line : { window->Edit_folder, window->Edit_command })
        EXPECT_GT(line->width(), line->fontMetrics().horizontalAdvance(line->text()));
    QTest::mouseClick(window->Button_copy, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), window->Edit_command->text());

    QProcess shell;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"),
        QStringLiteral(STREAMLAB_PASSWD_DIR ":") + environment.value(QStringLiteral("PATH")));
    shell.setProcessEnvironment(environment);
    // Run from elsewhere: the command names the folder itself.
    shell.setWorkingDirectory(QDir::tempPath());
    shell.start(QStringLiteral("sh"), { QStringLiteral("-c"), window->Edit_command->text() });
    ASSERT_TRUE(shell.waitForStarted());
    shell.write("секрет\n");
    shell.closeWriteChannel();
    ASSERT_TRUE(shell.waitForFinished(60000));
    ASSERT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    ASSERT_TRUE(QFile::exists(QStringLiteral("login.psw")));

    auto* timer = new QTimer(&f);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (auto* dialog = qobject_cast<TForm_login*>(QApplication::activeModalWidget())) {
            timer->stop();
            dialog->Edit_login->setText(QStringLiteral("учитель"));
            dialog->Edit_password->setText(QStringLiteral("секрет"));
            QTest::mouseClick(dialog->Button2, Qt::LeftButton);
        }
    });
    timer->start();
    f.ALogin->trigger();
    EXPECT_TRUE(f.IsLoggedIn());
}

// With a user list there is nothing to explain.
TEST_F(FirstUserTest, NotShownWhenTheUserListExists)
{
    WriteFile("login.psw", "demo=pw\r\n");
    TForm_main& f = Form(true);
    auto* timer = new QTimer(&f);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (auto* dialog = qobject_cast<TForm_login*>(QApplication::activeModalWidget())) {
            timer->stop();
            dialog->reject();
        }
    });
    timer->start();
    f.ALogin->trigger();
    EXPECT_EQ(Shown(), nullptr);
}

} // namespace
