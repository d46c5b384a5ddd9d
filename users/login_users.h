#pragma once

#include "users/user_list.h"

#include <QDialog>

class QFrame;
class QPushButton;
class TUserGridView;

// The registration dialog: the users of login.psw in a grid of names and
// masked passwords. "Вход" confirms, "Отмена", Esc (also inside the grid)
// and the close box cancel; Enter does not confirm.
class TForm_login_users final : public QDialog {
    Q_OBJECT

public:
    explicit TForm_login_users(std::vector<TUserRow> rows);

    // The rows once the dialog has been confirmed, typed passwords included.
    std::vector<TUserRow> TakeRows();

    QFrame* Panel1;
    TUserGridView* ValueListEditor1;
    QFrame* Panel2;
    QPushButton* Button2;
    QPushButton* Button1;

private:
    void Layout();
    void Button2Click();
};
