#include "users/login.h"

#include "common/file_io.h"
#include "common/win1251.h"
#include "users/dialog_placement.h"
#include "users/masked_edit.h"
#include "users/secret_field.h"
#include "users/win1251_validator.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

void ShowLoginFileBox(const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.exec();
}

TLoginFileBox& LoginFileBox()
{
    static TLoginFileBox box = ShowLoginFileBox;
    return box;
}

} // namespace

TLoginFileBox SetLoginFileBox(TLoginFileBox box)
{
    TLoginFileBox previous = std::move(LoginFileBox());
    LoginFileBox() = box ? std::move(box) : TLoginFileBox(ShowLoginFileBox);
    return previous;
}

TForm_login::TForm_login()
    : QDialog(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setupUi(this);
    for (QLabel* label : { Label1, Label2 })
        label->adjustSize();
    MaskWithAsterisks(*Edit_password);
    Edit_login->setValidator(new TWin1251LineValidator(Edit_login));
    Edit_password->setValidator(new TWin1251LineValidator(Edit_password));
    // Every panel takes its place now, not first when shown.
    for (QLayout* layout : findChildren<QLayout*>())
        layout->activate();
    Edit_login->setFocus();
    CentreOnDesktop(*this);
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
}

bool Login(std::string* acceptedName)
{
    TUserList list;
    try {
        list = LoadUserList();
    } catch (const TFileRefused& refused) {
        // A link, a FIFO or a huge file is there but must not be used: say
        // which and why rather than that it is missing.
        LoginFileBox()(TForm_login::tr("Ошибка открытия файла"), refused.Message());
        return false;
    } catch (const std::exception&) {
        LoginFileBox()(
            TForm_login::tr("Ошибка открытия файла"), TForm_login::tr("Нет файла паролей:login.psw"));
        return false;
    }

    std::string name;
    std::string typed;
    {
        TForm_login form;
        const bool confirmed = form.exec() == QDialog::Accepted;
        if (confirmed) {
            name = ToWin1251(form.Edit_login->text());
            typed = ReadSecret(*form.Edit_password);
        }
        // A cancelled dialog held a typed password too.
        ClearSecretField(*form.Edit_password);
        if (!confirmed)
            return false;
    }
    const auto entry = FindUser(list, name);
    const bool accepted = entry && VerifyPassword(entry->Stored, typed);
    WipeSecret(typed);
    if (accepted && acceptedName)
        *acceptedName = name;
    return accepted;
}
