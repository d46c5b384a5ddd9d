#pragma once

#include "users/user_list.h"

#include "ui_login_users.h"

#include <QDialog>

class TUserGridView;

// The registration dialog: the users of login.psw in a grid of names and
// masked passwords. "Вход" confirms, "Отмена", Esc (also inside the grid)
// and the close box cancel; Enter does not confirm.
class TForm_login_users final : public QDialog, public Ui::TForm_login_users {
    Q_OBJECT

public:
    explicit TForm_login_users(std::vector<TUserRow> rows);

    // The rows once the dialog has been confirmed, typed passwords included.
    std::vector<TUserRow> TakeRows();

    TUserGridView* ValueListEditor1;

private:
    void Button2Click();
};
