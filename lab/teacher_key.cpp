#include "lab/teacher_key.h"

#include "common/app_error.h"
#include "common/error_report.h"
#include "lab/file_choice.h"
#include "net/lesson_key.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace {

QString KeyFilter()
{
    return TForm_teacher_key::tr("Ключ учителя (*.key);;Все файлы (*)");
}

} // namespace

TForm_teacher_key::TForm_teacher_key(const QString& keyFile, const std::string& trustKey, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Ключ учителя"));
    CreateControls();
    try {
        QStringList fingerprints;
        for (const TPublicKey& key : ParseTrustedKeys(trustKey))
            fingerprints << QString::fromLatin1(KeyFingerprint(key));
        Edit_trusted->setText(
            fingerprints.isEmpty() ? tr("не заданы") : fingerprints.join(QStringLiteral(", ")));
    } catch (const std::exception& error) {
        Edit_trusted->setText(ErrorText(error));
    }
    if (!keyFile.isEmpty() && QFileInfo::exists(keyFile)) {
        try {
            ShowKey(keyFile);
        } catch (const std::exception& error) {
            // The file SignKey names holds no key; the dialog says so and
            // opens empty, so that a new key can be made.
            Edit_file->setText(keyFile);
            Edit_public_key->setText(ErrorText(error));
        }
    }
}

void TForm_teacher_key::CreateControls()
{
    auto* grid = new QGridLayout(this);
    const auto row = [&](int at, const QString& caption, QLineEdit*& edit, const char* name) {
        auto* label = new QLabel(caption, this);
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        edit->setAccessibleName(QString(caption).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
        label->setBuddy(edit);
        grid->addWidget(label, at, 0);
        grid->addWidget(edit, at, 1);
    };
    row(0, tr("&Файл ключа:"), Edit_file, "Edit_file");
    row(1, tr("О&ткрытый ключ (TrustKey учеников):"), Edit_public_key, "Edit_public_key");
    row(2, tr("Отп&ечаток (прочтите классу):"), Edit_fingerprint, "Edit_fingerprint");
    row(3, tr("&Доверенные ключи (TrustKey):"), Edit_trusted, "Edit_trusted");
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    Edit_public_key->setFont(fixed);
    Edit_public_key->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(66, QLatin1Char('0'))));
    QFont large = fixed;
    large.setPointSizeF(fixed.pointSizeF() * 1.5);
    Edit_fingerprint->setFont(large);
    Edit_trusted->setFont(fixed);

    auto* buttons = new QHBoxLayout;
    Button_create = new QPushButton(tr("&Создать ключ…"), this);
    Button_open = new QPushButton(tr("&Открыть ключ…"), this);
    Button_close = new QPushButton(tr("&Закрыть"), this);
    for (QPushButton* button : { Button_create, Button_open, Button_close }) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->insertStretch(2);
    grid->addLayout(buttons, 4, 0, 1, 2);

    connect(Button_create, &QPushButton::clicked, this, [this] { Guarded([this] { CreateClick(); }); });
    connect(Button_open, &QPushButton::clicked, this, [this] { Guarded([this] { OpenClick(); }); });
    connect(Button_close, &QPushButton::clicked, this, &QDialog::accept);
}

void TForm_teacher_key::ShowKey(const QString& path)
{
    const TPublicKey key = PublicKeyOf(LoadKeySeed(path));
    Edit_file->setText(QFileInfo(path).absoluteFilePath());
    Edit_public_key->setText(QString::fromLatin1(KeyHex(key)));
    Edit_fingerprint->setText(QString::fromLatin1(KeyFingerprint(key)));
}

void TForm_teacher_key::CreateClick()
{
    const QString path
        = ChooseFileToSave(this, tr("Новый ключ учителя"), QStringLiteral("teacher.key"), KeyFilter());
    if (path.isEmpty())
        return;
    CreateKeyFile(path);
    ShowKey(path);
}

void TForm_teacher_key::OpenClick()
{
    const QString path = ChooseFileToOpen(this, tr("Ключ учителя"), QString(), KeyFilter());
    if (!path.isEmpty())
        ShowKey(path);
}

void ShowTeacherKey(const QString& keyFile, const std::string& trustKey, QWidget* parent)
{
    TForm_teacher_key form(keyFile, trustKey, parent);
    form.exec();
}
