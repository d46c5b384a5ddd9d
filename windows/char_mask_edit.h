#pragma once

#include <QLineEdit>
#include <cstdint>

// Whether the Windows-1251 code page has c and counts it as a letter
// (Latin or Cyrillic).
bool IsCodePageLetter(QChar c);

// The one-character field "Символ/значение для отправки". From the keyboard
// it takes one letter of the code page (other keys beep); Backspace and
// Delete empty it. An empty position shows the blank mark "_", which reads
// as a space. When the user has emptied it, leaving it is refused with the
// standard error report and the focus stays; Esc restores the character the
// field held before.
class TCharMaskEdit final : public QLineEdit {
    Q_OBJECT

public:
    static const QString kRefusal;

    explicit TCharMaskEdit(QWidget* parent = nullptr);

    // The character as a byte, or a space for the blank mark.
    std::uint8_t ReadByte() const;
    // Any byte; a space shows as the blank mark.
    void WriteByte(std::uint8_t value);

    // Throws the refusal (and takes the focus back) when the user emptied
    // the field; otherwise the shown character becomes the one Esc restores.
    void ValidateEdit();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Show(const QString& shown, bool byUser);

    QString m_saved;
    bool m_modified = false;
};
