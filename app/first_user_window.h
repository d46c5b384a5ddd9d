#pragma once

#include "ui_first_user_window.h"

#include <QDialog>

// The shell command that adds the first user, name, to the login.psw of
// folder; it asks for the password itself.
QString FirstUserCommand(const QString& folder, const QString& name);

// Shown to a user who started the program from the desktop menu and has no
// login.psw yet: where the working folder is, the command that adds the
// first user there, and buttons that copy the command and open the folder.
// The program itself never writes login.psw.
class TForm_first_user final : public QDialog, public Ui::TForm_first_user {
    Q_OBJECT

public:
    TForm_first_user(const QString& folder, QWidget* parent);
};
