#include "windows/char_mask_edit.h"

#include "common/app_error.h"
#include "common/error_report.h"
#include "common/win1251.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace {

const QString kBlankMark = QStringLiteral("_");

} // namespace

const QString TCharMaskEdit::kRefusal
    = QStringLiteral("Invalid input value.  Use escape key to abandon changes");

bool IsCodePageLetter(QChar c)
{
    const QString text(c);
    return c.isLetter() && FromWin1251(ToWin1251(text)) == text;
}

TCharMaskEdit::TCharMaskEdit(QWidget* parent)
    : QLineEdit(kBlankMark, parent)
    , m_saved(kBlankMark)
{
    setMaxLength(1);
    // Only the keys below may change the field: no paste, drop or composing.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

std::uint8_t TCharMaskEdit::ReadByte() const
{
    if (text() == kBlankMark || text().isEmpty())
        return ' ';
    return static_cast<std::uint8_t>(ToWin1251(text()).front());
}

void TCharMaskEdit::WriteByte(std::uint8_t value)
{
    const QString shown = value == ' ' ? kBlankMark : FromWin1251(std::string(1, static_cast<char>(value)));
    Show(shown, false);
    m_saved = shown;
}

void TCharMaskEdit::ValidateEdit()
{
    if (m_modified && text() == kBlankMark) {
        setFocus(Qt::OtherFocusReason);
        throw TAppError(kRefusal);
    }
    m_saved = text();
    m_modified = false;
}

void TCharMaskEdit::Show(const QString& shown, bool byUser)
{
    if (shown != text()) {
        setText(shown);
        m_modified = m_modified || byUser;
    }
    if (!byUser)
        m_modified = false;
}

void TCharMaskEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        Show(kBlankMark, true);
        return;
    case Qt::Key_Escape:
        Show(m_saved, false);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        event->ignore();
        return;
    default:
        break;
    }
    const QString typed = event->text();
    if (typed.size() == 1 && IsCodePageLetter(typed.at(0))) {
        Show(typed, true);
        return;
    }
    if (!typed.isEmpty())
        QApplication::beep();
    // Moving keys and the like do nothing in a one-character field.
}

void TCharMaskEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Losing the focus to another window (or to the error report itself)
    // is no leaving of the field.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    if (m_modified && text() == kBlankMark) {
        // Reported from the event loop, not from inside the focus change.
        QTimer::singleShot(0, this, [this] { Guarded([this] { ValidateEdit(); }); });
        return;
    }
    m_saved = text();
    m_modified = false;
}
