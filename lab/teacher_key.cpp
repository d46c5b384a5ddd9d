#include "lab/teacher_key.h"

#include "common/app_error.h"
#include "common/error_report.h"
#include "lab/file_choice.h"
#include "net/lesson_key.h"

#include <QFileInfo>
#include <QFontDatabase>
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
    SetUpControls();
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

void TForm_teacher_key::SetUpControls()
{
    setupUi(this);
    // The keys in the desktop's fixed font, the fingerprint larger, for
    // reading aloud; the public key's field as wide as its 64 digits.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    Edit_public_key->setFont(fixed);
    Edit_public_key->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(66, QLatin1Char('0'))));
    QFont large = fixed;
    large.setPointSizeF(fixed.pointSizeF() * 1.5);
    Edit_fingerprint->setFont(large);
    Edit_trusted->setFont(fixed);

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
