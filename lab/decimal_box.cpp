#include "lab/decimal_box.h"

QString TDecimalBox::WithOwnSeparator(QString text) const
{
    const QString point = locale().decimalPoint();
    text.replace(QLatin1Char('.'), point);
    text.replace(QLatin1Char(','), point);
    return text;
}

QValidator::State TDecimalBox::validate(QString& text, int& position) const
{
    text = WithOwnSeparator(text);
    return QDoubleSpinBox::validate(text, position);
}

double TDecimalBox::valueFromText(const QString& text) const
{
    return QDoubleSpinBox::valueFromText(WithOwnSeparator(text));
}

void TDecimalBox::fixup(QString& text) const
{
    text = WithOwnSeparator(text);
    QDoubleSpinBox::fixup(text);
}
