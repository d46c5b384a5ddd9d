#pragma once

#include "users/password_hash.h"
#include "users/user_list.h"

#include "ui_login.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <string>

// Runs the login dialog against login.psw in the working directory; true
// exactly when the name has an entry whose password matches. The name
// typed is then given in acceptedName, when asked for.
bool Login(std::string* acceptedName = nullptr);

// Runs the registration dialog and saves login.psw when it is confirmed.
void EditUsers();

// The message box that Login shows when login.psw cannot be read. The
// default is a box without owner window, with the error icon and OK; tests
// replace it to capture the message instead of blocking. Returns the
// previous one; an empty function restores the default.
using TLoginFileBox = std::function<void(const QString& caption, const QString& text)>;
TLoginFileBox SetLoginFileBox(TLoginFileBox box);

// The login dialog: a name and a masked password, "Вход" or "Отмена".
// Enter does not confirm it; Esc and the close box cancel it.
class TForm_login final : public QDialog, public Ui::TForm_login {
    Q_OBJECT

public:
    TForm_login();
};
