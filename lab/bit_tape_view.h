#pragma once

#include <QWidget>
#include <array>

class TBitTape;

// Draws tapes as rows of cells, one row per tape, the newest bit of every
// row at the right edge: a gap between bytes, an empty cell for a lost bit,
// a red cell for an inverted one and a double cell for a repeated one. It
// redraws only when told, so its owner decides how often.
class TBitTapeView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRows = 2;
    static constexpr int kCellWidth = 13;
    static constexpr int kCellHeight = 19;
    static constexpr int kByteGap = 7;
    static constexpr int kRowGap = 8;
    static constexpr int kMargin = 4;
    static const QColor kInvertedText;
    static const QColor kInvertedFill;
    static const QColor kRepeatedFill;

    TBitTapeView(const TBitTape& top, const TBitTape& bottom, QWidget* parent = nullptr);

    // Takes in what the tapes hold now: a new width, a repaint and the text
    // a screen reader reads of the last bits.
    void Refresh();
    // How many of the last bits of each row that text holds.
    static constexpr std::size_t kReadBits = 32;

    // Where the cell of tape row (0 on top) at index is drawn.
    QRect CellRect(int row, std::size_t index) const;
    // The top of row.
    static int RowTop(int row) { return kMargin + row * (kCellHeight + kRowGap); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Width of a row's cells and gaps.
    int RowWidth(const TBitTape& tape) const;
    int ContentWidth() const;

    std::array<const TBitTape*, kRows> m_tapes;
};
