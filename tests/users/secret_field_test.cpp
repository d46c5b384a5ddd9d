#include "users/secret_field.h"

#include "tests/support/modal_driver.h"
#include "users/masked_edit.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// The typed password comes out in Windows-1251, and the field keeps
// nothing of it: no text and no undo step that would bring it back.
TEST(SecretField, ReadsOnceAndLeavesNothingToUndo)
{
    for (const bool masked : { true, false }) {
        QLineEdit field;
        if (masked)
            MaskWithAsterisks(field);
        TypeText(&field, QStringLiteral("Пароль=1"));
        ASSERT_EQ(field.text(), QStringLiteral("Пароль=1"));

        std::string secret = ReadSecret(field);
        EXPECT_EQ(secret, "\xcf\xe0\xf0\xee\xeb\xfc=1");
        ClearSecretField(field);
        EXPECT_TRUE(field.text().isEmpty());
        EXPECT_FALSE(field.isUndoAvailable());
        field.undo();
        EXPECT_TRUE(field.text().isEmpty()) << "masked: " << masked;
    }
}

// Text the program put in the field, or that is still shared elsewhere, is
// left as it is: only the field's own buffer is overwritten.
TEST(SecretField, LeavesSharedAndLiteralTextAlone)
{
    QLineEdit field;
    field.setText(QStringLiteral("literal"));
    ClearSecretField(field);
    EXPECT_TRUE(field.text().isEmpty());

    TypeText(&field, QStringLiteral("kept"));
    const QString kept = field.text();
    ClearSecretField(field);
    EXPECT_EQ(kept, QStringLiteral("kept"));
}

} // namespace
