#include "net/spin_edit.h"

#include "common/int_parse.h"

#include <QLineEdit>
#include <limits>

namespace {

int TextValue(const QString& text)
{
    return TryStrToInt(text.toLatin1().toStdString()).value_or(0);
}

} // namespace

TSpinEdit::TSpinEdit(QWidget* parent)
    : QSpinBox(parent)
{
    setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

int TSpinEdit::Value() const
{
    return TextValue(lineEdit()->text());
}

void TSpinEdit::SetValue(int value)
{
    setValue(value);
    // setValue leaves the text alone when the value does not change.
    lineEdit()->setText(textFromValue(value));
}

QValidator::State TSpinEdit::validate(QString& input, int&) const
{
    for (const QChar c : input) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || u == u'+' || u == u'-'))
            return QValidator::Invalid;
    }
    return QValidator::Acceptable;
}

int TSpinEdit::valueFromText(const QString& text) const
{
    return TextValue(text);
}

QString TSpinEdit::textFromValue(int value) const
{
    return QString::number(value);
}
