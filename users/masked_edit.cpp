/*
 * Turns on password echo and styles its mask as undelayed asterisks.
 */
#include "users/masked_edit.h"

#include <QLineEdit>

void MaskWithAsterisks(QLineEdit& edit)
{
    edit.setEchoMode(QLineEdit::Password);
    edit.setStyleSheet(QStringLiteral("lineedit-password-character: 42; lineedit-password-mask-delay: 0"));
}
