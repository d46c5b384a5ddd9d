#pragma once

#include <string>

class QLineEdit;

// Passwords typed into a line field leave as few copies in memory as the
// toolkit allows: the text is read once, straight into a Windows-1251
// buffer that its owner wipes (WipeSecret), and the field's own copy is
// overwritten when the field is emptied.

// The field's text in Windows-1251, read without another UTF-16 copy.
std::string ReadSecret(const QLineEdit& field);

// Empties the field, its undo steps included, and overwrites the text it
// held.
void ClearSecretField(QLineEdit& field);
