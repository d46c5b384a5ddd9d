/*
 * Builds the dialog shown when a folder has no users yet, and the shell command it offers. The
 * constructor makes both read-only lines from the one folder it is given, then connects the
 * buttons: copying takes the text of the command line at the moment of the click, while opening
 * uses the folder kept from construction. FirstUserCommand needs no window, so the command can be
 * made without the dialog.
 */
#include "app/first_user_window.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A word the shell takes as it is, whatever the folder's name holds.
QString ShellQuoted(const QString& text)
{
    QString quoted = text;
    // Within single quotes a POSIX shell takes all but the quote itself literally, so each quote
    // closes the text, adds an escaped quote and opens it again: it's becomes 'it'\''s'. An empty
    // text becomes '', still one argument.
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

} // namespace

QString FirstUserCommand(const QString& folder, const QString& name)
{
    // One arg() call with both values fills the places in a single pass, so a %1 or %2 within the
    // name or folder stays as typed; chained calls would replace it.
    return QStringLiteral("streamlab-passwd %1 %2")
        .arg(ShellQuoted(name), ShellQuoted(QDir(folder).filePath(QStringLiteral("login.psw"))));
}

TForm_first_user::TForm_first_user(const QString& folder, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_first_user"));
    // Closing deletes the dialog, so it must be created with new and not used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Первый пользователь"));
    auto* layout = new QVBoxLayout(this);

    auto* folderLabel = new QLabel(tr("Пользователей ещё нет. Рабочая &папка программы:"), this);
    layout->addWidget(folderLabel);
    Edit_folder = new QLineEdit(QDir::toNativeSeparators(folder), this);
    Edit_folder->setObjectName(QStringLiteral("Edit_folder"));
    Edit_folder->setReadOnly(true);
    Edit_folder->setAccessibleName(tr("Рабочая папка программы"));
    folderLabel->setBuddy(Edit_folder);
    layout->addWidget(Edit_folder);

    auto* commandLabel = new QLabel(
        tr("Первого пользователя добавляет эта &команда в терминале; пароль она спросит дважды:"), this);
    commandLabel->setWordWrap(true);
    layout->addWidget(commandLabel);
    Edit_command = new QLineEdit(FirstUserCommand(folder, tr("учитель")), this);
    Edit_command->setObjectName(QStringLiteral("Edit_command"));
    Edit_command->setReadOnly(true);
    Edit_command->setAccessibleName(tr("Команда, которая добавляет первого пользователя"));
    commandLabel->setBuddy(Edit_command);
    layout->addWidget(Edit_command);
    layout->addWidget(new QLabel(tr("Затем войдите через «Файл» → «Вход»."), this));

    auto* buttons = new QHBoxLayout;
    Button_copy = new QPushButton(tr("&Скопировать команду"), this);
    Button_open = new QPushButton(tr("&Открыть папку"), this);
    Button_close = new QPushButton(tr("&Закрыть"), this);
    buttons->addWidget(Button_copy);
    buttons->addWidget(Button_open);
    buttons->addStretch();
    buttons->addWidget(Button_close);
    layout->addLayout(buttons);

    // Both lines show whole: the command is read off the screen.
    for (QLineEdit* line : { Edit_folder, Edit_command })
        line->setMinimumWidth(line->fontMetrics().horizontalAdvance(line->text())
            + 2 * line->fontMetrics().averageCharWidth() + 8);

    connect(Button_copy, &QPushButton::clicked, this,
        [this] { QGuiApplication::clipboard()->setText(Edit_command->text()); });
    // The folder is captured by value, because the constructor's reference may be gone by the time
    // of the click.
    connect(Button_open, &QPushButton::clicked, this,
        [folder] { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); });
    connect(Button_close, &QPushButton::clicked, this, &QDialog::close);
}
