#pragma once

#include <QSpinBox>

// The settings dialog's whole-number field: no bound within 32 bits, only
// digits, "+" and "-" can be typed, the buttons and the Up and Down keys
// add or subtract 1 (stopping at the ends of the 32-bit range), and a
// text that is no whole number counts as 0, so a cleared field holds 0.
// Leaving the field shows its value in plain decimal.
class TSpinEdit final : public QSpinBox {
    Q_OBJECT

public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    // The value of the text as it stands, also in the middle of typing.
    int Value() const;
    void SetValue(int value);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;
};
