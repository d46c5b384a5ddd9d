/*
 * Works the user list dialog with keys and clicks while EditUsers() runs, then judges the result
 * by the bytes of login.psw, the list loaded from it, and real logins. A test writes the file
 * first, changes the grid inside Edit(), and reads the file after Edit() has returned, since the
 * save belongs to confirming. Errors shown while the dialog is open are read from m_reports;
 * errors that stop EditUsers() arrive as TAppError. Values such as "$argon2id$a" are kept as they
 * stand, so whole files can be compared, while clear passwords come back as hashes whose text
 * differs each time.
 */
#include "users/login_users.h"

#include "common/app_error.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/modal_driver.h"
#include "users/login.h"
#include "users/user_grid_view.h"
#include "users_test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

namespace {

// The view and the grid behind it count columns alike, so these serve both item(row, column) and
// CurrentColumn().
constexpr int Name = TUserGrid::NameColumn;
constexpr int Password = TUserGrid::PasswordColumn;

class Registration : public TUsersTest {
protected:
    // EditUsers() with drive working the dialog; drive must close it.
    void Edit(std::function<void(TForm_login_users&)> drive)
    {
        // The driver has to exist before EditUsers() blocks in its dialog. If EditUsers() throws,
        // the check on Drove() is skipped and the error reaches the test, which the failed save
        // test relies on.
        TModalDriver driver(As<TForm_login_users>(std::move(drive)));
        EditUsers();
        EXPECT_TRUE(driver.Drove());
    }

    // Login() through the login dialog.
    static bool LogIn(const QString& name, const QString& password)
    {
        // Called after Edit() has returned, so the login is checked against the file as it was
        // saved and not against the grid.
        TModalDriver driver(As<TForm_login>([&](TForm_login& form) {
            TypeText(form.Edit_login, name);
            TypeText(form.Edit_password, password);
            QTest::mouseClick(form.Button2, Qt::LeftButton);
        }));
        return Login();
    }

    // One editor serves the whole grid and moves with the current cell, so its text and geometry
    // change with each move.
    static QLineEdit* Editor(TForm_login_users& form) { return form.ValueListEditor1->Editor(); }
    static const TUserGrid& Grid(TForm_login_users& form) { return form.ValueListEditor1->Grid(); }

    static void Confirm(TForm_login_users& form) { QTest::mouseClick(form.Button2, Qt::LeftButton); }
};

// Reads the text the cells show. For the password column that is the mask, not the stored value.
QStringList Column(const TUserGridView& grid, int column)
{
    QStringList texts;
    for (int row = 0; row < grid.rowCount(); ++row)
        texts << grid.item(row, column)->text();
    return texts;
}

TEST_F(Registration, LayoutAsDesigned)
{
    // One user has a clear password and the other an empty one, yet both rows must show eight
    // asterisks: the mask gives away neither the length nor whether a password is set.
    WriteLoginFile("alice=Secret\r\nbob=\r\n");
    Edit([](TForm_login_users& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Регистрация пользователей"));
        EXPECT_TRUE(form.windowFlags().testFlag(Qt::Tool));
        EXPECT_EQ(form.parent(), nullptr);
        EXPECT_EQ(form.size(), QSize(449, 262));
        EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "a fixed frame";
        EXPECT_EQ(form.font().family(), QStringLiteral("MS Sans Serif"));

        TUserGridView& grid = *form.ValueListEditor1;
        EXPECT_EQ(grid.geometry(), QRect(9, 9, 431, 203));
        EXPECT_EQ(grid.horizontalHeaderItem(Name)->text(), QStringLiteral("Пользователь"));
        EXPECT_EQ(grid.horizontalHeaderItem(Password)->text(), QStringLiteral("Пароль"));
        EXPECT_EQ(grid.columnWidth(Name), 150);
        EXPECT_EQ(grid.columnWidth(Password), 275);
        EXPECT_EQ(grid.horizontalHeader()->sectionResizeMode(Name), QHeaderView::Interactive);
        EXPECT_EQ(grid.rowHeight(0), 18);
        EXPECT_TRUE(grid.showGrid());
        EXPECT_EQ(Column(grid, Name), (QStringList { QStringLiteral("alice"), QStringLiteral("bob") }));
        EXPECT_EQ(
            Column(grid, Password), (QStringList { QStringLiteral("********"), QStringLiteral("********") }));

        EXPECT_EQ(form.Button2->text(), QStringLiteral("Вход"));
        // Button2 ends at 291 + 75 = 366, 5 pixels before Button1, which ends at 446, 3 pixels
        // from the right edge of 449. Panel2 fills the bottom, 221 + 41 = 262.
        EXPECT_EQ(form.Button2->geometry(), QRect(291, 8, 75, 25));
        EXPECT_EQ(form.Button1->text(), QStringLiteral("Отмена"));
        EXPECT_EQ(form.Button1->geometry(), QRect(371, 8, 75, 25));
        EXPECT_EQ(form.Panel2->geometry(), QRect(0, 221, 449, 41));
        for (QPushButton* button : { form.Button1, form.Button2 })
            EXPECT_FALSE(button->isDefault() || button->autoDefault());

        // The editor sits on the first row's password cell and has the focus.
        EXPECT_EQ(grid.currentRow(), 0);
        EXPECT_EQ(grid.currentColumn(), Password);
        EXPECT_EQ(QApplication::focusWidget(), Editor(form));
        EXPECT_TRUE(Editor(form)->isVisible());
        EXPECT_EQ(Editor(form)->geometry(), grid.visualRect(grid.model()->index(0, Password)));
        // The stored password is not put into the editor. The field is empty and the mask is only
        // its placeholder, so typing starts a new password instead of changing the old one.
        EXPECT_EQ(Editor(form)->text(), QString());
        EXPECT_EQ(Editor(form)->placeholderText(), QStringLiteral("********"));

        // Tab leaves the grid for the buttons and comes back.
        QWidget* chain[3];
        // The loop variable is a reference to the pointer, so each round stores the focused widget
        // in the array itself.
        for (QWidget*& widget : chain) {
            PressKey(Qt::Key_Tab);
            widget = QApplication::focusWidget();
        }
        EXPECT_EQ(chain[0], form.Button2);
        EXPECT_EQ(chain[1], form.Button1);
        EXPECT_EQ(chain[2], Editor(form));
        form.close();
    });
}

TEST_F(Registration, CancelLeavesTheFileUntouched)
{
    // Bare line feeds, a clear password and a last line without an end make a rewrite visible:
    // saving would turn the line ends into CRLF and hash "Secret".
    const std::string bytes = "alice=Secret\nbob=$argon2id$x\n\nnote";
    const std::function<void(TForm_login_users&)> ways[] = {
        [](TForm_login_users& form) { QTest::mouseClick(form.Button1, Qt::LeftButton); },
        [](TForm_login_users&) { PressKey(Qt::Key_Escape); },
        [](TForm_login_users& form) { form.close(); },
    };
    for (const auto& cancel : ways) {
        WriteLoginFile(bytes);
        Edit([&](TForm_login_users& form) {
            // Makes real changes to throw away: "new" goes into alice's password cell, Down moves
            // on to bob, and Ctrl+Delete removes him. The row count of 1 proves that the grid did
            // change before the cancel.
            TypeIntoFocus(QStringLiteral("new"));
            PressKey(Qt::Key_Down);
            PressKey(Qt::Key_Delete, Qt::ControlModifier);
            EXPECT_EQ(Grid(form).RowCount(), 1);
            cancel(form);
        });
        EXPECT_EQ(ReadLoginFile(), bytes);
    }
    EXPECT_TRUE(m_reports.isEmpty());
}

// A password typed into a cell and never committed is emptied from the
// cell's editor (and overwritten) when the dialog is cancelled.
TEST_F(Registration, CancelEmptiesThePasswordBeingTyped)
{
    WriteLoginFile("alice=$argon2id$a\r\n");
    const std::function<void(TForm_login_users&)> ways[] = {
        [](TForm_login_users& form) { QTest::mouseClick(form.Button1, Qt::LeftButton); },
        [](TForm_login_users&) { PressKey(Qt::Key_Escape); },
        [](TForm_login_users& form) { form.close(); },
    };
    for (const auto& cancel : ways) {
        qsizetype lastLength = -1; // the length only: a copy would keep the text alive
        Edit([&](TForm_login_users& form) {
            TypeIntoFocus(QStringLiteral("typed"));
            // Connected after the typing, so the value 0 can come only from the cancel. lastLength
            // lives outside the lambda because the editor may still change while the dialog
            // closes.
            QObject::connect(Editor(form), &QLineEdit::textChanged,
                [&lastLength](const QString& text) { lastLength = text.size(); });
            cancel(form);
        });
        EXPECT_EQ(lastLength, 0) << "the editor was not emptied";
    }
    EXPECT_EQ(ReadLoginFile(), "alice=$argon2id$a\r\n");
}

TEST_F(Registration, ConfirmWithoutChangeHashesClearValuesAndKeepsHashes)
{
    const std::string bobHash = HashPassword("b=b");
    // The input mixes clear and hashed values, a blank line, a line without an equals sign, a name
    // repeated in another case, and a last entry with neither name nor password. Bob's password
    // contains an equals sign itself.
    WriteLoginFile("alice=Secret\nbob=" + bobHash + "\n\nnote\nALICE=second\n=");
    Edit([](TForm_login_users& form) { Confirm(form); });

    const std::string text = ReadLoginFile();
    EXPECT_TRUE(text.starts_with("alice=$argon2id$")) << text;
    // Bob's hash comes back byte for byte, and the blank line and the note keep their places
    // between the users. Line feeds have become CRLF. The loaded ALICE does not stop the save,
    // although typing a repeated name is refused.
    EXPECT_NE(text.find("\r\nbob=" + bobHash + "\r\n\r\nnote\r\nALICE=$argon2id$"), std::string::npos)
        << text;
    EXPECT_TRUE(text.ends_with("\r\n"));
    EXPECT_EQ(text.find("Secret"), std::string::npos);
    EXPECT_EQ(text.find("second"), std::string::npos);
    EXPECT_EQ(text.find("\r\n=\r\n"), std::string::npos) << "an empty row is not written";

    EXPECT_TRUE(LogIn(QStringLiteral("Alice"), QStringLiteral("Secret")));
    // Both entries were saved, but a login uses the first one that matches, so the second password
    // stays without effect.
    EXPECT_FALSE(LogIn(QStringLiteral("alice"), QStringLiteral("second")));
    EXPECT_TRUE(LogIn(QStringLiteral("bob"), QStringLiteral("b=b")));
}

TEST_F(Registration, AddedUsersLogInAndOnlyHashesAreStored)
{
    WriteLoginFile("alice=$argon2id$a\r\n");
    Edit([](TForm_login_users& form) {
        PressKey(Qt::Key_Down); // appends a row below alice
        EXPECT_EQ(Grid(form).RowCount(), 2);
        EXPECT_EQ(Grid(form).CurrentColumn(), Name);
        TypeIntoFocus(QStringLiteral("Иван"));
        PressKey(Qt::Key_Right); // at the end of the name: to the password cell
        TypeIntoFocus(QStringLiteral("same"));
        // The editor masks the password while it is typed, one asterisk for each of the four
        // letters.
        EXPECT_EQ(Editor(form)->displayText(), QStringLiteral("****"));
        // Leaves the last row again, which keeps the second user and appends a third row with the
        // editor on its name.
        PressKey(Qt::Key_Down);
        TypeIntoFocus(QStringLiteral("carol"));
        PressKey(Qt::Key_Right);
        TypeIntoFocus(QStringLiteral("same"));
        Confirm(form);
    });

    const TUserList list = LoadUserList();
    // An ASSERT, because the entries are indexed below.
    ASSERT_EQ(list.size(), 3u);
    // The loaded names hold Windows-1251 bytes, one for each of the four letters of the typed
    // name.
    EXPECT_EQ(list[1].Name, "\xc8\xe2\xe0\xed");
    EXPECT_EQ(list[2].Name, "carol");
    EXPECT_TRUE(IsPasswordHash(list[1].Stored));
    // Each hash has its own salt, so equal passwords cannot be recognised by comparing the stored
    // values.
    EXPECT_NE(list[1].Stored, list[2].Stored) << "the same password gives two different hashes";
    EXPECT_EQ(ReadLoginFile().find("same"), std::string::npos);
    // The name was stored as typed, and the login finds it in capitals, so the case is ignored
    // when names are compared and not when they are saved.
    EXPECT_TRUE(LogIn(QStringLiteral("ИВАН"), QStringLiteral("same")));
    EXPECT_TRUE(VerifyPassword(list[2].Stored, "same"));
}

TEST_F(Registration, RenameKeepsThePasswordDeleteRemovesTheUser)
{
    WriteLoginFile("alice=a\r\nbob=b\r\neve=" + HashPassword("e") + "\r\n");
    Edit([](TForm_login_users& form) {
        // The dialog opens on the password cell, so Left is needed to reach the name. As the name
        // is selected, typing replaces it; otherwise the result would be a mix of both names.
        PressKey(Qt::Key_Left); // to alice's name, all of it selected
        TypeIntoFocus(QStringLiteral("alicia"));
        PressKey(Qt::Key_Down);
        EXPECT_EQ(Editor(form)->text(), QStringLiteral("bob"));
        // Removes the whole row, and the row below moves up into its place, so the editor now
        // shows eve.
        PressKey(Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(Editor(form)->text(), QStringLiteral("eve"));
        Confirm(form);
    });

    const TUserList list = LoadUserList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Name, "alicia");
    // Only the name cell was edited. The clear password "a" stayed with its row and was hashed by
    // the save.
    EXPECT_TRUE(VerifyPassword(list[0].Stored, "a"));
    EXPECT_EQ(list[1].Name, "eve");
    EXPECT_FALSE(LogIn(QStringLiteral("bob"), QStringLiteral("b")));
}

TEST_F(Registration, InsertAddsARowAboveTheCurrentOne)
{
    WriteLoginFile("alice=$argon2id$a\r\n");
    Edit([](TForm_login_users& form) {
        // The new row takes index 0 and pushes alice down to 1. The second Insert adds nothing
        // while the current row has no name, so the count stays at 2.
        PressKey(Qt::Key_Insert);
        EXPECT_EQ(Grid(form).CurrentRow(), 0);
        EXPECT_EQ(Grid(form).CurrentColumn(), Name);
        PressKey(Qt::Key_Insert);
        EXPECT_EQ(Grid(form).RowCount(), 2) << "not above a row without a name";
        TypeIntoFocus(QStringLiteral("zed"));
        Confirm(form);
    });
    const TUserList list = LoadUserList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Name, "zed");
    EXPECT_TRUE(VerifyPassword(list[0].Stored, "")) << "a new row without a typed password has the empty one";
}

TEST_F(Registration, EmptyRowsGoWhenLeftAndUnnamedRowsWithAPasswordStay)
{
    WriteLoginFile("alice=$argon2id$a\r\n");
    Edit([](TForm_login_users& form) {
        // Down on the last row appends a row, and Up leaves it while both cells are empty, so it
        // is dropped and the count returns to 1.
        PressKey(Qt::Key_Down);
        PressKey(Qt::Key_Up);
        EXPECT_EQ(Grid(form).RowCount(), 1) << "the empty row is removed";
        PressKey(Qt::Key_Down);
        PressKey(Qt::Key_Right);
        // This time the row has a password but no name. That is enough to keep it when it is left,
        // and it is a valid entry for a login with an empty name.
        TypeIntoFocus(QStringLiteral("nameless"));
        PressKey(Qt::Key_Up);
        EXPECT_EQ(Grid(form).RowCount(), 2);
        EXPECT_EQ(form.ValueListEditor1->item(1, Password)->text(), QStringLiteral("********"));
        Confirm(form);
    });
    const std::string text = ReadLoginFile();
    // The entry is written with nothing before its equals sign. Only a row with both parts empty
    // is left out of the file.
    EXPECT_NE(text.find("\r\n=$argon2id$"), std::string::npos) << text;
    EXPECT_TRUE(LogIn(QString(), QStringLiteral("nameless")));
}

TEST_F(Registration, ClickingACellMovesTheEditor)
{
    WriteLoginFile("alice=$argon2id$a\r\nbob=$argon2id$b\r\n");
    Edit([](TForm_login_users& form) {
        TUserGridView& grid = *form.ValueListEditor1;
        const QRect bobName = grid.visualRect(grid.model()->index(1, Name));
        // The click is sent to the viewport, because visualRect() gives its rectangle in viewport
        // coordinates.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, bobName.center());
        EXPECT_EQ(grid.currentRow(), 1);
        EXPECT_EQ(grid.currentColumn(), Name);
        EXPECT_EQ(Editor(form)->text(), QStringLiteral("bob"));
        EXPECT_EQ(Editor(form)->geometry(), bobName);
        EXPECT_EQ(QApplication::focusWidget(), Editor(form));
        form.close();
    });
}

TEST_F(Registration, RepeatedNameIsRefusedAndTheDialogStaysOpen)
{
    const std::string bytes = "alice=$argon2id$a\r\nbob=$argon2id$b\r\n";
    WriteLoginFile(bytes);
    Edit([this](TForm_login_users& form) {
        PressKey(Qt::Key_Down);
        PressKey(Qt::Key_Left);
        TypeIntoFocus(QStringLiteral("ALICE"));
        // Leaving the row is what checks the name. ALICE repeats alice in another case, so the
        // move is refused: the row stays 1 and the editor goes back to bob.
        PressKey(Qt::Key_Up);
        EXPECT_EQ(
            m_reports, QStringList { QStringLiteral("A key with the name of \"ALICE\" already exists.") })
            << "shown through the standard error report";
        EXPECT_EQ(Grid(form).CurrentRow(), 1);
        EXPECT_EQ(Editor(form)->text(), QStringLiteral("bob")) << "the row keeps its previous name";

        // Confirming also checks the name still in the editor, which gives the second report and
        // keeps the dialog open. The typing has to replace "bob", as "bobAlice" would repeat no
        // name. Escape is then needed to let EditUsers() return.
        TypeIntoFocus(QStringLiteral("Alice"));
        Confirm(form);
        EXPECT_EQ(m_reports.size(), 2);
        EXPECT_TRUE(form.isVisible());
        PressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(ReadLoginFile(), bytes);
}

TEST_F(Registration, EqualsSignIsRefusedAsItIsTyped)
{
    WriteLoginFile("alice=$argon2id$a\r\n");
    Edit([this](TForm_login_users& form) {
        PressKey(Qt::Key_Left);
        // End drops the selection and puts the cursor behind the name, so the typing adds to alice
        // instead of replacing it.
        PressKey(Qt::Key_End);
        // The characters are judged one by one: the equals sign is reported and dropped, and the x
        // after it is accepted, giving "alicex". In the file an equals sign would end the name
        // early.
        TypeIntoFocus(QStringLiteral("=x"));
        EXPECT_EQ(m_reports, QStringList { QStringLiteral("Key may not contain equals sign (\"=\")") });
        EXPECT_EQ(Editor(form)->text(), QStringLiteral("alicex"));
        Confirm(form);
    });
    EXPECT_EQ(ReadLoginFile(), "alicex=$argon2id$a\r\n");
}

TEST_F(Registration, NamesStayOneLineOfWindows1251)
{
    WriteLoginFile("bob=$argon2id$b\r\n");
    Edit([](TForm_login_users& form) {
        PressKey(Qt::Key_Left);
        PressKey(Qt::Key_End);
        // The inserted text is refused as a whole, so "admin" does not get in without its line
        // break either. A line break in a name would put a second line into the file.
        Editor(form)->insert(QStringLiteral("\r\nadmin")); // as a paste would
        // These characters have no place in Windows-1251, so the file could not hold them.
        TypeIntoFocus(QStringLiteral("日本"));
        EXPECT_EQ(Editor(form)->text(), QStringLiteral("bob"));
        Confirm(form);
    });
    EXPECT_EQ(ReadLoginFile(), "bob=$argon2id$b\r\n");
}

TEST_F(Registration, EnterDoesNotConfirm)
{
    WriteLoginFile("alice=$argon2id$a\r\n");
    Edit([](TForm_login_users& form) {
        // A password is typed first, so that an Enter that confirmed would change the file.
        TypeIntoFocus(QStringLiteral("pw"));
        PressKey(Qt::Key_Return);
        // Moves the focus to Button2. Enter is then tried on the button itself, which must not
        // press it either.
        PressKey(Qt::Key_Tab);
        PressKey(Qt::Key_Return);
        EXPECT_TRUE(form.isVisible());
        form.close();
    });
    EXPECT_EQ(ReadLoginFile(), "alice=$argon2id$a\r\n");
}

// Confirming an empty grid would replace every user of a list that exists
// but could not be read.
TEST_F(Registration, UnreadableFileIsReportedAndTheDialogStaysShut)
{
    // A folder in place of the file exists but cannot be opened as one, and this holds whatever
    // rights the test runs with.
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("login.psw")));
    // Closes a dialog that opens against expectation, so the test fails with the class name
    // instead of hanging.
    TModalDriver driver([](QWidget& window) {
        ADD_FAILURE() << "a dialog opened: " << window.metaObject()->className();
        window.close();
    });
    try {
        // Called directly, because Edit() expects a dialog to have been driven. The line after it
        // is reached only when nothing was thrown.
        EditUsers();
        ADD_FAILURE() << "no error";
    } catch (const TAppError& error) {
        EXPECT_EQ(error.Message(),
            QStringLiteral("Cannot open file \"%1\". file to open is a directory")
                .arg(
                    QDir::toNativeSeparators(QDir::current().absoluteFilePath(QStringLiteral("login.psw")))));
    }
    EXPECT_FALSE(driver.Drove());
    EXPECT_TRUE(QFileInfo(QStringLiteral("login.psw")).isDir());
}

TEST_F(Registration, MissingFileOpensAnEmptyGridAndTheNewFileIsTheOwnersOnly)
{
    Edit([](TForm_login_users& form) {
        // A missing file is no error here, unlike one that cannot be read. The grid starts with
        // one empty row to type into.
        EXPECT_EQ(Grid(form).RowCount(), 1);
        EXPECT_TRUE(Grid(form).Row(0).IsEmpty());
        PressKey(Qt::Key_Left);
        TypeIntoFocus(QStringLiteral("bob"));
        PressKey(Qt::Key_Right);
        TypeIntoFocus(QStringLiteral("pw"));
        Confirm(form);
    });
    EXPECT_TRUE(ReadLoginFile().starts_with("bob=$argon2id$")) << ReadLoginFile();
    // Qt reports the owner's rights twice for a file of the current user, as Owner and as User, so
    // these four flags mean read and write for the owner and nothing for anybody else.
    EXPECT_EQ(QFileInfo(QStringLiteral("login.psw")).permissions(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_TRUE(LogIn(QStringLiteral("bob"), QStringLiteral("pw")));
}

// A disk that fills up during the save, played by a limit on the size of the
// files this process may write (whose signal the program ignores).
TEST_F(Registration, FailedSaveIsReportedWithTheFileAndTheReason)
{
    WriteLoginFile("alice=clear\r\n");
    ASSERT_TRUE(QFile::setPermissions(QStringLiteral("login.psw"),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
            | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    QString message;
    // Declared outside the lambda, because the save runs after the lambda has returned and the
    // limit must still hold then.
    std::optional<TFileSizeLimit> limit;
    try {
        Edit([&limit](TForm_login_users& form) {
            // Set only now, so the list has been loaded and the dialog opened without it. The text
            // "alice=$argon2id$" alone has 16 bytes, so the hashed line is bound to go over the
            // limit.
            limit.emplace(16);
            Confirm(form);
        });
    } catch (const TAppError& error) {
        message = error.Message();
    }
    // Lifted before the checks, so that it does not touch anything the test writes afterwards.
    limit.reset();

    EXPECT_EQ(message,
        QStringLiteral("Stream write error.\nThe file \"%1\" could not be written: File too large")
            .arg(QDir::toNativeSeparators(QDir::current().absoluteFilePath(QStringLiteral("login.psw")))));
    // The old list is still whole, with its clear password, so a failed save does not cost the
    // users their entries.
    EXPECT_EQ(ReadLoginFile(), "alice=clear\r\n");
    // No half-written file is left beside the list.
    EXPECT_EQ(QDir().entryList(QDir::Files), QStringList { QStringLiteral("login.psw") });
}

// A rewrite keeps who may read the file, and the bytes from a byte 0 on,
// which no reader sees, come back unchanged after the rewritten lines.
TEST_F(Registration, RewriteKeepsTheModeAndWhatFollowsAByteZero)
{
    // The length is given because the text starts with a byte 0, where a plain literal would end
    // at once. It counts 1 + 9 + 2 for the byte and bob's line, and 6 + 2 for the note.
    const std::string tail("\0bob=clear\r\n# note\r\n", 20);
    WriteLoginFile("alice=$argon2id$a\r\n" + tail);
    // Group read sets this mode apart from the owner-only one a new file gets, so a lost mode
    // would show.
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
        | QFileDevice::WriteUser | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(QStringLiteral("login.psw"), mode));
    Edit([](TForm_login_users& form) {
        // Bob stands behind the byte 0 and is no user. His clear password therefore must not be
        // hashed by the save.
        EXPECT_EQ(Grid(form).RowCount(), 1);
        Confirm(form);
    });
    EXPECT_EQ(ReadLoginFile(), "alice=$argon2id$a\r\n" + tail);
    EXPECT_EQ(QFileInfo(QStringLiteral("login.psw")).permissions(), mode);
}

} // namespace
