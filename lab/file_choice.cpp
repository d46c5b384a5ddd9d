#include "lab/file_choice.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>

namespace {

QString Choose(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString ChooseFileToSave(
    QWidget* parent, const QString& caption, const QString& proposedPath, const QString& filter)
{
    QFileDialog dialog(parent, caption, proposedPath, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(proposedPath);
    return Choose(dialog);
}

QString ChooseFileToSave(QWidget* parent, const QString& caption, const QString& proposedPath,
    const QString& filter, const QString& option, bool* checked)
{
    QFileDialog dialog(parent, caption, proposedPath, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* box = new QCheckBox(option, &dialog);
    box->setObjectName(QStringLiteral("FileChoiceOption"));
    box->setAccessibleName(QString(option).remove(QLatin1Char('&')));
    box->setChecked(*checked);
    // Qt's own dialog lays itself out on a grid; the box goes below it.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
    dialog.selectFile(proposedPath);
    const QString path = Choose(dialog);
    if (!path.isEmpty())
        *checked = box->isChecked();
    return path;
}

QString ChooseFileToOpen(
    QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Choose(dialog);
}
