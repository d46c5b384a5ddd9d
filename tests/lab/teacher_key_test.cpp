#include "lab/teacher_key.h"

#include "common/error_report.h"
#include "net/lesson_key.h"
#include "tests/support/owner_only.h"
#include "tests/support/wait.h"
#include "tests/support/wine_skip.h"

#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Answers the next file dialog with path as soon as it shows.
void WhenFileDialog(QObject* owner, const QString& path)
{
    auto* timer = new QTimer(owner);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, path] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept();
            timer->deleteLater();
        }
    });
    timer->start();
}

// A teacher makes a key: the file holds it for the teacher only, and the
// dialog shows the public key the students put into TrustKey and the
// fingerprint read out to them.
TEST(TeacherKey, ANewKeyIsMadeAndShown)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("teacher.key"));
    TForm_teacher_key form(QString {});
    form.show();
    EXPECT_TRUE(form.Edit_public_key->text().isEmpty());
    WhenFileDialog(&form, path);
    QTest::mouseClick(form.Button_create, Qt::LeftButton);

    ASSERT_TRUE(QFileInfo::exists(path));
    const TPublicKey key = PublicKeyOf(LoadKeySeed(path));
    EXPECT_EQ(form.Edit_public_key->text(), QString::fromLatin1(KeyHex(key)));
    EXPECT_EQ(form.Edit_public_key->text().size(), 64);
    EXPECT_EQ(form.Edit_fingerprint->text(), QString::fromLatin1(KeyFingerprint(key)));
    EXPECT_EQ(form.Edit_file->text(), QFileInfo(path).absoluteFilePath());
    SKIP_UNDER_WINE(kWineKeepsNoAccessList);
    EXPECT_TRUE(OnlyTheOwnerMayOpen(path));
}

// Opened for the file SignKey names, the dialog shows its key at once; a
// file that holds no key is said so.
TEST(TeacherKey, TheKeyOfSignKeyIsShownAtOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("teacher.key"));
    const TPublicKey key = CreateKeyFile(path);
    {
        const TForm_teacher_key form(path);
        EXPECT_EQ(form.Edit_public_key->text(), QString::fromLatin1(KeyHex(key)));
        EXPECT_EQ(form.Edit_fingerprint->text(), QString::fromLatin1(KeyFingerprint(key)));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no key\r\n");
    file.close();
    const TForm_teacher_key form(path);
    EXPECT_TRUE(form.Edit_public_key->text().contains(QStringLiteral("64 шестнадцатеричных цифр")))
        << form.Edit_public_key->text().toStdString();
    EXPECT_TRUE(form.Edit_fingerprint->text().isEmpty());
}

// A student compares the fingerprints of TrustKey with the one read out.
TEST(TeacherKey, TheTrustedKeysShowTheirFingerprints)
{
    const TPublicKey first = PublicKeyOf(NewKeySeed());
    const TPublicKey second = PublicKeyOf(NewKeySeed());
    struct TCase {
        std::string trustKey;
        QString shown;
    };
    const TCase cases[] = {
        { "", QStringLiteral("не заданы") },
        { KeyHex(first), QString::fromLatin1(KeyFingerprint(first)) },
        { KeyHex(first) + "," + KeyHex(second),
            QString::fromLatin1(KeyFingerprint(first) + ", " + KeyFingerprint(second)) },
    };
    for (const TCase& c : cases) {
        const TForm_teacher_key form(QString {}, c.trustKey);
        EXPECT_EQ(form.Edit_trusted->text(), c.shown);
    }
    const TForm_teacher_key form(QString {}, "12345");
    EXPECT_TRUE(form.Edit_trusted->text().contains(QStringLiteral("TrustKey")));
}

TEST(TeacherKey, FieldsAreNamedByTheirLabelsAndReachedByKeyboard)
{
    const TForm_teacher_key form(QString {});
    for (QLabel* label : form.findChildren<QLabel*>()) {
        ASSERT_NE(label->buddy(), nullptr) << label->text().toStdString();
        EXPECT_EQ(label->buddy()->accessibleName(),
            QString(label->text()).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
        EXPECT_NE(label->buddy()->focusPolicy(), Qt::NoFocus);
    }
    for (QPushButton* button : { form.Button_create, form.Button_open, form.Button_close })
        EXPECT_TRUE(button->text().contains(QLatin1Char('&'))) << button->text().toStdString();
}

} // namespace
