#pragma once

#include "ui_teacher_key.h"

#include <QDialog>
#include <string>

// "Ключ учителя": makes the teacher's signing key into a file, or opens
// one, and shows its public key (for the students' TrustKey) and the
// fingerprint the teacher reads out so that a class can check it.
class TForm_teacher_key final : public QDialog, public Ui::TForm_teacher_key {
    Q_OBJECT

public:
    // keyFile: the file SignKey names, shown at once when it holds a key;
    // trustKey: the TrustKey value, whose keys' fingerprints a student
    // compares with the one the teacher reads out.
    explicit TForm_teacher_key(
        const QString& keyFile, const std::string& trustKey = {}, QWidget* parent = nullptr);

    // Shows the key of path; throws TAppError when it holds none.
    void ShowKey(const QString& path);

private:
    void SetUpControls();
    void CreateClick();
    void OpenClick();
};

// Runs the dialog for SignKey's file and TrustKey's keys (either may be
// empty).
void ShowTeacherKey(const QString& keyFile, const std::string& trustKey, QWidget* parent);
