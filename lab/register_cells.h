#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

class QToolButton;
class TLamp;

// The cells of a register in a row, cell 1 (the newest) on the left: a
// lamp per cell lit for a 1, and under it a button that taps the cell
// (coefficient ci of the connection polynomial). Cell n is always tapped.
// The feedback is drawn for the form: Fibonacci sums the tapped cells into
// cell 1, Galois adds the output into the cells after its gates.
class TRegisterCells final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kCellWidth = 28;

    explicit TRegisterCells(QWidget* parent = nullptr);

    void SetCells(int cells);
    void SetTaps(std::uint32_t taps);
    void SetGalois(bool galois);
    void ShowState(std::uint32_t state);
    std::uint32_t Taps() const;
    int Cells() const { return int(m_lamps.size()); }

    TLamp* Lamp(int cell) const { return m_lamps[std::size_t(cell - 1)]; }
    QToolButton* TapButton(int cell) const { return m_taps[std::size_t(cell - 1)]; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void TapsEdited();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Place();

    std::vector<TLamp*> m_lamps;
    std::vector<QToolButton*> m_taps;
    bool m_galois = false;
};
