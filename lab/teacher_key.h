#pragma once

#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;

// "Ключ учителя": makes the teacher's signing key into a file, or opens
// one, and shows its public key (for the students' TrustKey) and the
// fingerprint the teacher reads out so that a class can check it.
class TForm_teacher_key final : public QDialog {
    Q_OBJECT

public:
    // keyFile: the file SignKey names, shown at once when it holds a key;
    // trustKey: the TrustKey value, whose keys' fingerprints a student
    // compares with the one the teacher reads out.
    explicit TForm_teacher_key(
        const QString& keyFile, const std::string& trustKey = {}, QWidget* parent = nullptr);

    // Shows the key of path; throws TAppError when it holds none.
    void ShowKey(const QString& path);

    QLineEdit* Edit_file = nullptr;
    QLineEdit* Edit_public_key = nullptr;
    QLineEdit* Edit_fingerprint = nullptr;
    QLineEdit* Edit_trusted = nullptr;
    QPushButton* Button_create = nullptr;
    QPushButton* Button_open = nullptr;
    QPushButton* Button_close = nullptr;

private:
    void CreateControls();
    void CreateClick();
    void OpenClick();
};

// Runs the dialog for SignKey's file and TrustKey's keys (either may be
// empty).
void ShowTeacherKey(const QString& keyFile, const std::string& trustKey, QWidget* parent);
