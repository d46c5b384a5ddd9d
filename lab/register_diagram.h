#pragma once

#include "core/berlekamp_massey.h"

#include <QWidget>

// The shift register that Berlekamp-Massey found: its L cells in a row,
// cell i holding the bit i places back, a tap under every cell whose
// coefficient is 1, and their sum fed into cell 1 as the next bit.
class TRegisterDiagram final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMostCellsDrawn = 32;

    explicit TRegisterDiagram(QWidget* parent = nullptr);

    void SetRegister(const TLinearRecurrence& reg);
    const TLinearRecurrence& Register() const { return m_register; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TLinearRecurrence m_register;
};
