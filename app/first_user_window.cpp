#include "app/first_user_window.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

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
    setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    Edit_folder->setText(QDir::toNativeSeparators(folder));
    Edit_command->setText(FirstUserCommand(folder, tr("учитель")));

    // Both lines show whole: the command is read off the screen.
    for (QLineEdit* line : { Edit_folder, Edit_command })
        line->setMinimumWidth(line->fontMetrics().horizontalAdvance(line->text())
            + 2 * line->fontMetrics().averageCharWidth() + 8);

    connect(Button_copy, &QPushButton::clicked, this,
        [this] { QGuiApplication::clipboard()->setText(Edit_command->text()); });
    connect(Button_open, &QPushButton::clicked, this,
        [folder] { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); });
    connect(Button_close, &QPushButton::clicked, this, &QDialog::close);
}
