#pragma once

#include "core/berlekamp_massey.h"

#include <QWidget>
#include <optional>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TComplexityProfile;
class TRegisterDiagram;
class TScremblerAttackTab;

// Linear complexity: Berlekamp-Massey over keystream bits (from the known
// text of the "Скремблер" tab, or typed as 0 and 1) step by step, the
// shortest register that makes them, and that register run on over the
// whole cipher text of that tab.
class TComplexityTab final : public QWidget {
    Q_OBJECT

public:
    // Rows of the step table; the algorithm itself takes any length.
    static constexpr int kMostStepsShown = 2000;

    explicit TComplexityTab(TScremblerAttackTab& source, QWidget* parent = nullptr);

    void Button_from_knownClick();
    void Button_runClick();
    void Button_continueClick();

    QPlainTextEdit* Memo_bits = nullptr;
    QPushButton* Button_from_known = nullptr;
    QSpinBox* SpinEdit_first = nullptr;
    QPushButton* Button_run = nullptr;
    QLabel* Label_result = nullptr;
    QTableWidget* Table_steps = nullptr;
    TRegisterDiagram* Diagram = nullptr;
    QPushButton* Button_continue = nullptr;
    QPlainTextEdit* Memo_keystream = nullptr;
    QPlainTextEdit* Memo_plain = nullptr;
    QLabel* Label_continued = nullptr;
    TComplexityProfile* Profile = nullptr;

private:
    void CreateControls();
    // The bits of the field; anything but 0, 1 and blanks is refused.
    std::vector<std::uint8_t> Bits() const;

    TScremblerAttackTab& m_source;
    std::vector<std::uint8_t> m_bits;
    std::optional<TLinearRecurrence> m_register;
};

// C(x) in the usual notation: "1 + x⁶ + x⁷".
QString PolynomialText(const TLinearRecurrence& reg);
