#include "users/login_users.h"

#include "users/dialog_placement.h"
#include "users/login.h"
#include "users/user_grid_view.h"

#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

TForm_login_users::TForm_login_users(std::vector<TUserRow> rows)
    : QDialog(nullptr, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint)
    , Panel1(new QFrame(this))
    , ValueListEditor1(new TUserGridView(std::move(rows), Panel1))
    , Panel2(new QFrame(this))
    , Button2(new QPushButton(Panel2))
    , Button1(new QPushButton(Panel2))
{
    Layout();
    connect(Button2, &QPushButton::clicked, this, &TForm_login_users::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    ValueListEditor1->setAccessibleName(tr("Пользователи и пароли"));
    connect(ValueListEditor1, &TUserGridView::CancelRequested, this, &QDialog::reject);
}

void TForm_login_users::Layout()
{
    setWindowTitle(tr("Регистрация пользователей"));
    UseDialogFont(*this);
    setFixedSize(449, 262);

    // An 8-pixel border inside the panel's 1-pixel bevel.
    Panel1->setGeometry(0, 0, 449, 221);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    ValueListEditor1->setGeometry(9, 9, 431, 203);

    Panel2->setGeometry(0, 221, 449, 41);
    Panel2->setFrameStyle(QFrame::NoFrame);
    Button2->setText(tr("Вход"));
    Button2->setGeometry(291, 8, 75, 25);
    Button1->setText(tr("Отмена"));
    Button1->setGeometry(371, 8, 75, 25);
    // No default button: Enter in the grid must not confirm the dialog.
    Button2->setAutoDefault(false);
    Button1->setAutoDefault(false);

    setTabOrder(ValueListEditor1->Editor(), Button2);
    setTabOrder(Button2, Button1);
    ValueListEditor1->setFocus();

    CentreOnDesktop(*this);
}

// The cell being edited is taken first; a refused name keeps the dialog open.
void TForm_login_users::Button2Click()
{
    if (ValueListEditor1->CommitEditor())
        accept();
}

std::vector<TUserRow> TForm_login_users::TakeRows()
{
    return ValueListEditor1->TakeRows();
}

void EditUsers()
{
    // A missing list opens an empty grid, without a message. A list that
    // exists but cannot be read is reported and the dialog stays shut:
    // confirming an empty grid would replace every user in it.
    TUserFile file;
    if (QFileInfo::exists(LoginFilePath()))
        file = LoadUserFile();

    std::vector<TUserRow> rows;
    bool confirmed = false;
    {
        TForm_login_users form(std::move(file.Rows));
        confirmed = form.exec() == QDialog::Accepted;
        // Taken also when cancelled: taking them empties the cell editor,
        // which may hold a password being typed, and the rows wipe theirs.
        rows = form.TakeRows();
    }
    if (confirmed)
        SaveUserList(rows, file.Rest);
}
