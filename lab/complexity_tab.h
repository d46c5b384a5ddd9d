#pragma once

#include "core/berlekamp_massey.h"
#include "ui_complexity_tab.h"

#include <QWidget>
#include <optional>
#include <vector>

class TScremblerAttackTab;

// Linear complexity: Berlekamp-Massey over keystream bits (from the known
// text of the "Скремблер" tab, with the cipher this copy received or any
// other, or typed as 0 and 1) step by step, the shortest register that
// makes them, and that register run on over the whole cipher text of that
// tab.
class TComplexityTab final : public QWidget, public Ui::TComplexityTab {
    Q_OBJECT

public:
    // Rows of the step table; the algorithm itself takes any length.
    static constexpr int kMostStepsShown = 2000;

    explicit TComplexityTab(TScremblerAttackTab& source, QWidget* parent = nullptr);

    void Button_from_knownClick();
    void Button_from_receivedClick();
    void Button_runClick();
    void Button_continueClick();

private:
    // The bits of the field; anything but 0, 1 and blanks is refused.
    std::vector<std::uint8_t> Bits() const;

    TScremblerAttackTab& m_source;
    std::vector<std::uint8_t> m_bits;
    std::optional<TLinearRecurrence> m_register;
};

// C(x) in the usual notation: "1 + x⁶ + x⁷".
QString PolynomialText(const TLinearRecurrence& reg);
