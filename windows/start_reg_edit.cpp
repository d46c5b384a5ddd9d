#include "windows/start_reg_edit.h"

#include "common/int_parse.h"
#include "windows/accessibility.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

int CropStartValue(const QString& text)
{
    const std::optional<std::int32_t> value = TryStrToInt(text.toStdString());
    // 300 gives 255 and -7 gives 0.
    return value ? std::clamp<std::int32_t>(*value, 0, 255) : 0;
}

namespace {

constexpr int kButtonWidth = 16;

bool IsAllowedCharacter(QChar c)
{
    return c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-');
}

} // namespace

TStartRegEdit::TStartRegEdit(QWidget* parent)
    : QWidget(parent)
    , m_editor(new QLineEdit(QStringLiteral("0"), this))
    , m_up(new QToolButton(this))
    , m_down(new QToolButton(this))
{
    m_editor->setObjectName(QStringLiteral("Editor"));
    m_editor->installEventFilter(this);
    m_editor->setContextMenuPolicy(Qt::NoContextMenu);
    connect(m_editor, &QLineEdit::textEdited, this, [this] { CheckText(); });

    for (QToolButton* button : { m_up, m_down }) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setArrowType(button == m_up ? Qt::UpArrow : Qt::DownArrow);
        button->setAccessibleName(button == m_up ? tr("больше") : tr("меньше"));
        connect(button, &QToolButton::pressed, this, [this, button] { BeginStep(button == m_up ? 1 : -1); });
        connect(button, &QToolButton::released, this, [this] { EndStep(); });
    }
    connect(&m_repeat, &QTimer::timeout, this, [this] {
        m_repeat.setInterval(kRepeatIntervalMs);
        Step();
    });
    setFocusProxy(m_editor);
    TrackAccessibility(this);
}

void TStartRegEdit::SetValue(int value)
{
    const int cropped = std::clamp(value, 0, 255);
    const QString text = QString::number(cropped);
    // The text is compared apart from the value, since "007" must become "7" even when the value
    // is 7 already. setText does not emit textEdited, so CheckText is not entered again.
    if (m_editor->text() != text)
        m_editor->setText(text);
    if (cropped == m_value)
        return;
    m_value = cropped;
    Q_EMIT Changed(m_value);
}

QString TStartRegEdit::Text() const
{
    return m_editor->text();
}

void TStartRegEdit::CheckText()
{
    const int cursor = m_editor->cursorPosition();
    const QString before = m_editor->text();
    SetValue(CropStartValue(before));
    // Typing 5 after the initial "0" gives "05", which is rewritten as "5" with the cursor at its
    // end. Unchanged text keeps the cursor where it was.
    if (m_editor->text() != before)
        m_editor->setCursorPosition(static_cast<int>(m_editor->text().size()));
    else
        m_editor->setCursorPosition(cursor);
}

void TStartRegEdit::BeginStep(int delta)
{
    m_repeatDelta = delta;
    Step();
    m_repeat.start(kRepeatDelayMs);
}

void TStartRegEdit::EndStep()
{
    m_repeat.stop();
}

void TStartRegEdit::Step()
{
    // At 255 a step up asks for 256, which is cropped back to 255 without a Changed.
    SetValue(m_value + m_repeatDelta);
}

bool TStartRegEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_editor)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            // The field repeats on its own clock, not the keyboard's.
            if (!key->isAutoRepeat())
                BeginStep(key->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
        const QString text = key->text();
        // Control characters, such as those of Backspace or Ctrl+V, pass; pasted text is cropped
        // by CheckText.
        if (!text.isEmpty() && text.at(0).isPrint()
            && !std::all_of(text.begin(), text.end(), IsAllowedCharacter))
            return true;
        return false;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && !key->isAutoRepeat()) {
            EndStep();
            return true;
        }
        return false;
    }
    case QEvent::FocusOut:
        // The key's release would go to another widget, so the repeat has to end here.
        EndStep();
        CheckText();
        return false;
    default:
        return false;
    }
}

void TStartRegEdit::resizeEvent(QResizeEvent*)
{
    // The buttons lie over the editor, whose right margin keeps text from under them. At height
    // 21, half is 10: the upper button is 8 high and the lower 9.
    const int half = height() / 2;
    m_editor->setGeometry(0, 0, width(), height());
    m_editor->setTextMargins(0, 0, kButtonWidth, 0);
    m_up->setGeometry(width() - kButtonWidth - 2, 2, kButtonWidth, half - 2);
    m_down->setGeometry(width() - kButtonWidth - 2, half, kButtonWidth, height() - half - 2);
}
