#pragma once

#include <QDoubleSpinBox>

// A number box with a fractional part that takes both a point and a comma
// as the decimal separator, whatever the desktop's language: in Russian the
// box shows "0,0", and a teacher's "1.5" would otherwise become 15.
class TDecimalBox final : public QDoubleSpinBox {
    Q_OBJECT

public:
    using QDoubleSpinBox::QDoubleSpinBox;

    QValidator::State validate(QString& text, int& position) const override;
    double valueFromText(const QString& text) const override;
    void fixup(QString& text) const override;

private:
    QString WithOwnSeparator(QString text) const;
};
