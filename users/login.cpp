#include "users/login.h"

#include "common/file_io.h"
#include "common/win1251.h"
#include "users/dialog_placement.h"
#include "users/masked_edit.h"
#include "users/secret_field.h"
#include "users/win1251_validator.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The window's outer size is 303 × 164; this is its client area inside a
// sizeable tool-window frame (4-pixel borders, 19-pixel caption).
constexpr int kClientWidth = 295;
constexpr int kClientHeight = 137;
constexpr int kButtonStripHeight = 41;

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
    , Panel1(new QFrame(this))
    , Label1(new QLabel(Panel1))
    , Edit_login(new QLineEdit(Panel1))
    , Label2(new QLabel(Panel1))
    , Edit_password(new QLineEdit(Panel1))
    , Panel2(new QFrame(this))
    , Button2(new QPushButton(Panel2))
    , Button1(new QPushButton(Panel2))
{
    Layout();
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm_login::Layout()
{
    setWindowTitle(tr("Вход"));
    UseDialogFont(*this);
    resize(kClientWidth, kClientHeight);

    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Label1->setText(tr("Имя"));
    Label1->move(16, 21);
    Label1->setBuddy(Edit_login);
    Edit_login->setGeometry(72, 16, 193, 21);
    Label2->setText(tr("Пароль"));
    Label2->move(16, 48);
    Label2->setBuddy(Edit_password);
    Edit_password->setGeometry(72, 48, 193, 21);
    MaskWithAsterisks(*Edit_password);
    Edit_login->setValidator(new TWin1251LineValidator(Edit_login));
    Edit_password->setValidator(new TWin1251LineValidator(Edit_password));

    Panel2->setFrameStyle(QFrame::NoFrame);
    Button2->setText(tr("Вход"));
    Button2->resize(75, 25);
    Button1->setText(tr("Отмена"));
    Button1->resize(75, 25);
    // No default button: Enter in a field must not confirm the dialog.
    Button2->setAutoDefault(false);
    Button1->setAutoDefault(false);

    setTabOrder(Edit_login, Edit_password);
    setTabOrder(Edit_password, Button2);
    setTabOrder(Button2, Button1);
    Edit_login->setFocus();

    PlaceAnchored();
    CentreOnDesktop(*this);
}

// Panel1 fills the window above the button strip; the buttons keep their
// distance from the right edge (137 and 217 in the designed width).
void TForm_login::PlaceAnchored()
{
    Panel2->setGeometry(0, height() - kButtonStripHeight, width(), kButtonStripHeight);
    Panel1->setGeometry(0, 0, width(), height() - kButtonStripHeight);
    Button2->move(width() - (kClientWidth - 137), 8);
    Button1->move(width() - (kClientWidth - 217), 8);
}

void TForm_login::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    PlaceAnchored();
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
