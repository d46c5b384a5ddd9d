#include "users/login_users.h"

#include "users/dialog_placement.h"
#include "users/login.h"
#include "users/user_grid_view.h"

#include <QFileInfo>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

TForm_login_users::TForm_login_users(std::vector<TUserRow> rows)
    : QDialog(nullptr, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint)
{
    setupUi(this);
    setFixedSize(size());
    // The grid is made with its rows, which a form cannot hand it.
    ValueListEditor1 = new TUserGridView(std::move(rows), Panel1);
    ValueListEditor1->setObjectName(QStringLiteral("ValueListEditor1"));
    ValueListEditor1->setAccessibleName(tr("Пользователи и пароли"));
    Layout_grid->addWidget(ValueListEditor1);
    setTabOrder(ValueListEditor1->Editor(), Button2);
    setTabOrder(Button2, Button1);
    // Every panel takes its place now, not first when shown.
    for (QLayout* layout : findChildren<QLayout*>())
        layout->activate();
    ValueListEditor1->setFocus();
    CentreOnDesktop(*this);

    connect(Button2, &QPushButton::clicked, this, &TForm_login_users::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ValueListEditor1, &TUserGridView::CancelRequested, this, &QDialog::reject);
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
