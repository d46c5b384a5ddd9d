#include "users/secret_field.h"

#include "common/win1251.h"

#include <QLineEdit>
#include <sodium.h>

std::string ReadSecret(const QLineEdit& field)
{
    // text() shares the field's own buffer; nothing is copied until the
    // bytes land in the result, whose room is reserved so that it never
    // moves (and leaves a copy behind) while it grows.
    const QString text = field.text();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    AppendWin1251(text, bytes);
    return bytes;
}

void ClearSecretField(QLineEdit& field)
{
    QString text = field.text();
    // setText, unlike clear(), also drops the undo steps, which hold the
    // typed characters; the field then no longer shares the buffer.
    field.setText(QString());
    // Typed text lives in a buffer of its own, which is now ours alone; text
    // set by the program may be a literal in read-only memory, and a buffer
    // still shared elsewhere is not ours to overwrite.
    if (text.isDetached())
        sodium_memzero(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
}
