/*
 * Opens the login dialog through Login(), works it with keys and clicks, and compares the answer
 * with a login file written beforehand. Login() returns only after its dialog has closed, so the
 * TModalDriver is created first and given the steps to run while the dialog is open. The fixture
 * swaps the file error box for a recorder, so a missing or refused file shows up as strings in
 * m_boxes. The layout tests build the form directly, without Login().
 */
#include "users/login.h"

#include "tests/support/modal_driver.h"
#include "tests/support/hostile_files.h"
#include "users_test_support.h"

#include <QAccessible>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <iostream>

namespace {

class LoginDialog : public TUsersTest {
protected:
    void SetUp() override
    {
        TUsersTest::SetUp();
        // One box adds two strings, the caption and then the text, so a size of 2 means exactly
        // one box. The handler captures this, so it has to be taken out again before the fixture
        // goes.
        m_previousBox = SetLoginFileBox(
            [this](const QString& caption, const QString& text) { m_boxes << caption << text; });
    }

    void TearDown() override
    {
        SetLoginFileBox(std::move(m_previousBox));
        TUsersTest::TearDown();
    }

    // Login() with name and password typed into the dialog and "Вход" clicked.
    bool TypeLogin(const QString& name, const QString& password)
    {
        TModalDriver driver(As<TForm_login>([&](TForm_login& form) {
            TypeText(form.Edit_login, name);
            TypeText(form.Edit_password, password);
            QTest::mouseClick(form.Button2, Qt::LeftButton);
        }));
        const bool accepted = Login();
        // Without this check a dialog that was not driven could pass for a refused login, since
        // both can give false.
        EXPECT_TRUE(driver.Drove());
        return accepted;
    }

    TLoginFileBox m_previousBox;
    QStringList m_boxes;
};

QString AccessibleName(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

TEST_F(LoginDialog, LayoutAsDesigned)
{
    TForm_login form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Вход"));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(form.parent(), nullptr);
    EXPECT_EQ(form.size(), QSize(295, 137));
    EXPECT_EQ(form.font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(form.font().pointSize(), 8);

    // The panels stack to the full height, 96 + 41 = 137. Button positions count from their
    // parent: Button1 ends at 217 + 75 = 292, 3 pixels from the right edge, and Button2 ends at
    // 212, 5 pixels before Button1.
    EXPECT_EQ(form.Panel1->geometry(), QRect(0, 0, 295, 96));
    EXPECT_EQ(form.Panel2->geometry(), QRect(0, 96, 295, 41));
    EXPECT_EQ(form.Panel2->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Имя"));
    EXPECT_EQ(form.Label1->pos(), QPoint(16, 21));
    EXPECT_EQ(form.Edit_login->geometry(), QRect(72, 16, 193, 21));
    EXPECT_EQ(form.Label2->text(), QStringLiteral("Пароль"));
    EXPECT_EQ(form.Label2->pos(), QPoint(16, 48));
    EXPECT_EQ(form.Edit_password->geometry(), QRect(72, 48, 193, 21));
    EXPECT_EQ(form.Button2->text(), QStringLiteral("Вход"));
    EXPECT_EQ(form.Button2->geometry(), QRect(137, 8, 75, 25));
    EXPECT_EQ(form.Button1->text(), QStringLiteral("Отмена"));
    EXPECT_EQ(form.Button1->geometry(), QRect(217, 8, 75, 25));
    for (QPushButton* button : { form.Button1, form.Button2 }) {
        // A QPushButton in a QDialog is autoDefault unless told otherwise, and Enter could then
        // press it.
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }

    EXPECT_EQ(form.Label1->buddy(), form.Edit_login);
    EXPECT_EQ(form.Label2->buddy(), form.Edit_password);
    EXPECT_EQ(AccessibleName(form.Edit_login), QStringLiteral("Имя"));
    EXPECT_EQ(AccessibleName(form.Edit_password), QStringLiteral("Пароль"));
}

TEST_F(LoginDialog, PasswordShowsAsterisks)
{
    TForm_login form;
    TypeText(form.Edit_password, QStringLiteral("пар"));
    // text() holds what was typed, while displayText() holds what is drawn, one asterisk for each
    // of the three letters.
    EXPECT_EQ(form.Edit_password->text(), QStringLiteral("пар"));
    EXPECT_EQ(form.Edit_password->displayText(), QStringLiteral("***"));
}

TEST_F(LoginDialog, ButtonsKeepTheirDistanceFromTheRightAndBottom)
{
    TForm_login form;
    // A hidden widget gets its resize event only when it is shown, so the form is shown before its
    // size changes.
    form.show();
    form.resize(400, 200);
    // The width grows by 400 - 295 = 105, which moves the buttons from 137 to 242 and from 217 to
    // 322. Panel2 keeps its height of 41 and starts at 200 - 41 = 159; Panel1 takes the rest, and
    // the edit field keeps its place and size.
    EXPECT_EQ(form.Panel2->geometry(), QRect(0, 159, 400, 41));
    EXPECT_EQ(form.Panel1->geometry(), QRect(0, 0, 400, 159));
    EXPECT_EQ(form.Button2->geometry(), QRect(242, 8, 75, 25));
    EXPECT_EQ(form.Button1->geometry(), QRect(322, 8, 75, 25));
    EXPECT_EQ(form.Edit_login->geometry(), QRect(72, 16, 193, 21));
}

TEST_F(LoginDialog, FocusTabOrderAndEnterThatDoesNotConfirm)
{
    // With an empty stored password the name alone is enough, so an Enter that confirmed would
    // make Login() return true.
    WriteLoginFile("alice=\r\n");
    std::vector<QWidget*> focusChain;
    std::vector<QWidget*> expectedChain;
    bool openAfterEnter = false;
    TModalDriver driver(As<TForm_login>([&](TForm_login& form) {
        expectedChain = { form.Edit_login, form.Edit_password, form.Button2, form.Button1, form.Edit_login };
        focusChain.push_back(QApplication::focusWidget());
        for (int i = 0; i < 4; ++i) {
            PressKey(Qt::Key_Tab);
            focusChain.push_back(QApplication::focusWidget());
        }
        // Four Tabs have brought the focus round to Edit_login again, so the name is typed there.
        TypeIntoFocus(QStringLiteral("alice"));
        PressKey(Qt::Key_Return);
        PressKey(Qt::Key_Enter, Qt::KeypadModifier);
        openAfterEnter = form.isVisible();
        PressKey(Qt::Key_Escape);
    }));
    EXPECT_FALSE(Login()) << "Esc cancels, though the name and the empty password would match";
    // A driver that did not run would leave both chains empty, and they would compare equal. The
    // dialog has closed by now, so the chains are compared as pointers and not followed.
    ASSERT_TRUE(driver.Drove());
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(focusChain, expectedChain);
}

TEST_F(LoginDialog, CancelAndCloseBoxRefuse)
{
    WriteLoginFile("alice=\r\n");
    // The typed name and the empty password would match the file, so a false result comes from the
    // way the dialog was left and not from a failed check.
    const std::function<void(TForm_login&)> ways[] = {
        [](TForm_login& form) { QTest::mouseClick(form.Button1, Qt::LeftButton); },
        [](TForm_login& form) { form.close(); },
    };
    for (const auto& way : ways) {
        TModalDriver driver(As<TForm_login>([&](TForm_login& form) {
            TypeText(form.Edit_login, QStringLiteral("alice"));
            way(form);
        }));
        EXPECT_FALSE(Login());
        EXPECT_TRUE(driver.Drove());
    }
    EXPECT_EQ(ReadLoginFile(), "alice=\r\n");
}

// A cancelled dialog still empties its password field (and overwrites what
// it held) before it goes.
TEST_F(LoginDialog, CancelEmptiesThePasswordField)
{
    WriteLoginFile("alice=Secret\r\n");
    const std::function<void(TForm_login&)> ways[] = {
        [](TForm_login& form) { QTest::mouseClick(form.Button1, Qt::LeftButton); },
        [](TForm_login&) { PressKey(Qt::Key_Escape); },
        [](TForm_login& form) { form.close(); },
    };
    for (const auto& cancel : ways) {
        // The start value -1 means that no change was seen, which keeps a field left alone apart
        // from one emptied to 0.
        qsizetype lastLength = -1; // the length only: a copy would keep the text alive
        TModalDriver driver(As<TForm_login>([&](TForm_login& form) {
            TypeText(form.Edit_login, QStringLiteral("alice"));
            TypeText(form.Edit_password, QStringLiteral("Secret"));
            // Connected after the typing, so only the changes made while cancelling are recorded.
            QObject::connect(form.Edit_password, &QLineEdit::textChanged,
                [&lastLength](const QString& text) { lastLength = text.size(); });
            cancel(form);
        }));
        EXPECT_FALSE(Login());
        EXPECT_TRUE(driver.Drove());
        EXPECT_EQ(lastLength, 0) << "the field was not emptied";
    }
}

TEST_F(LoginDialog, ChecksNamesAndClearPasswords)
{
    // The bytes are Windows-1251. The lines cover a Cyrillic name, a name repeated in another
    // case, a password with an equals sign, an empty password, two entries without a name, and a
    // last line that has no equals sign at all.
    WriteLoginFile("Alice=Secret\r\n"
                   "\xc8\xc2\xc0\xcd=\xcf\xe0\xf0\xee\xeb\xfc\r\n" // ИВАН=Пароль
                   "Bob=first\r\nbob=second\r\n"
                   "Eve=a=b\r\n"
                   "Empty=\r\n"
                   "=nameless\r\n=other\n"
                   "no entry");
    const std::string before = ReadLoginFile();
    struct TCase {
        const char16_t* name;
        const char16_t* password;
        bool accepted;
    };
    // Names match in any case, Cyrillic too, but passwords match exactly. The first matching entry
    // decides: Bob with "second" is refused although the later bob line has it. A line is split at
    // its first equals sign, so Eve's password is "a=b" and not "b". An unknown name is refused
    // even with an empty password.
    const TCase cases[] = {
        { u"alice", u"Secret", true },
        { u"alice", u"secret", false },
        { u"иван", u"Пароль", true },
        { u"иван", u"пароль", false },
        { u"nobody", u"", false },
        { u"nobody", u"Secret", false },
        { u"Bob", u"first", true },
        { u"Bob", u"second", false },
        { u"Eve", u"a=b", true },
        { u"Eve", u"b", false },
        { u"Empty", u"", true },
        { u"Empty", u" ", false },
        { u"", u"nameless", true },
        { u"", u"other", false },
        { u"no entry", u"", false },
    };
    for (const TCase& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        EXPECT_EQ(TypeLogin(name, QString::fromUtf16(c.password)), c.accepted) << name.toStdString();
    }
    EXPECT_EQ(ReadLoginFile(), before) << "a login never writes the file";
    EXPECT_TRUE(m_boxes.isEmpty());
}

TEST_F(LoginDialog, ChecksHashedPasswords)
{
    // The nameless entry stores its empty password as a hash, so that login has to go through the
    // hash check too.
    WriteLoginFile(std::string("=")
                       .append(HashPassword(""))
                       .append("\r\nAlice=")
                       .append(HashPassword("Secret"))
                       .append("\r\n"));
    EXPECT_TRUE(TypeLogin(QStringLiteral("ALICE"), QStringLiteral("Secret")));
    EXPECT_FALSE(TypeLogin(QStringLiteral("alice"), QStringLiteral("secret")));
    EXPECT_TRUE(TypeLogin(QString(), QString())) << "an empty password still matches once hashed";
}

TEST_F(LoginDialog, EmptyFileRefusesEveryLogin)
{
    // The file exists but holds no line, so not even the empty name with the empty password has an
    // entry to match. Unlike a missing file, it brings up no box.
    WriteLoginFile("");
    EXPECT_FALSE(TypeLogin(QString(), QString()));
    EXPECT_FALSE(TypeLogin(QStringLiteral("alice"), QString()));
    EXPECT_TRUE(m_boxes.isEmpty());
}

TEST_F(LoginDialog, MissingOrUnreadableFileShowsTheBoxInstead)
{
    const QStringList expected { QStringLiteral("Ошибка открытия файла"),
        QStringLiteral("Нет файла паролей:login.psw") };
    // The first round has no file at all, the second a folder by that name, which cannot be read
    // as a file. The rounds must keep this order, as the folder is left in place.
    for (const bool folder : { false, true }) {
        if (folder) {
            ASSERT_TRUE(QDir().mkdir(QStringLiteral("login.psw")));
        }
        m_boxes.clear();
        // If a window did open, this would close it, so that Login() returns and the check on
        // Drove() fails instead of the test hanging.
        TModalDriver driver([](QWidget& window) { window.close(); });
        EXPECT_FALSE(Login());
        EXPECT_FALSE(driver.Drove()) << "the login dialog is not shown";
        EXPECT_EQ(m_boxes, expected);
    }
}

// A link, a FIFO, a device or a huge file in place of the list is refused at
// once, and the box says which file and why instead of calling it missing.
TEST_F(LoginDialog, HostileFileIsRefusedAtOnceWithTheReason)
{
    // The target is a working list under another name. If a link to it were followed, the login
    // dialog would open and Drove() would tell.
    WriteLoginFile("alice=pw\r\n");
    ASSERT_TRUE(QFile::rename(QStringLiteral("login.psw"), QStringLiteral("teacher.psw")));
    const QString victim = QDir::current().absoluteFilePath(QStringLiteral("teacher.psw"));
    for (const THostileFile& hostile : HostileFiles()) {
        SCOPED_TRACE(hostile.kind);
        // A kind that this machine cannot make is named in the output and passed over, not counted
        // as a failure.
        if (!MakeHostileFile(hostile.kind, QStringLiteral("login.psw"), victim)) {
            std::cout << "[ SKIPPED  ] " << hostile.kind << ": this machine does not let the test make it\n";
            continue;
        }
        m_boxes.clear();
        TModalDriver driver([](QWidget& window) { window.close(); });
        EXPECT_FALSE(Login());
        EXPECT_FALSE(driver.Drove()) << "the login dialog is not shown";
        // An ASSERT, because the lines below index both strings.
        ASSERT_EQ(m_boxes.size(), 2);
        EXPECT_EQ(m_boxes[0], QStringLiteral("Ошибка открытия файла"));
        EXPECT_TRUE(m_boxes[1].startsWith(QStringLiteral("Cannot open file \"%1\". ")
                                              .arg(QDir::toNativeSeparators(QDir::current().absoluteFilePath(
                                                  QStringLiteral("login.psw"))))))
            << m_boxes[1].toStdString();
        EXPECT_TRUE(m_boxes[1].contains(QString::fromUtf8(hostile.reason))) << m_boxes[1].toStdString();
        // Clears the place for the next kind. Removing a link leaves its target, so teacher.psw
        // serves all the rounds.
        QFile::remove(QStringLiteral("login.psw"));
    }
}

TEST_F(LoginDialog, MissingFileBoxHasNoOwnerAndTheErrorIcon)
{
    // An empty handler takes the recorder out, and Login() then shows a real message box.
    // TearDown() still puts back the handler that was there before the fixture.
    SetLoginFileBox({});
    bool checked = false;
    TModalDriver driver(As<QMessageBox>([&](QMessageBox& box) {
        EXPECT_EQ(box.parentWidget(), nullptr);
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Ошибка открытия файла"));
        EXPECT_EQ(box.text(), QStringLiteral("Нет файла паролей:login.psw"));
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
        // Set only when the lambda has worked on a QMessageBox, so the checks above cannot be
        // skipped unnoticed.
        checked = true;
        QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
    }));
    EXPECT_FALSE(Login());
    EXPECT_TRUE(checked);
}

} // namespace
