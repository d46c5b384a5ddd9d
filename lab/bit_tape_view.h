#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

class TBitTape;

// Draws tapes as rows of cells, one row per tape, in columns shared by the
// rows (a bit sent stands over the same bit received), the newest column
// at the right edge: a gap before a column where a byte begins in either
// row, an empty cell for a lost bit, a red cell for an inverted one and a
// double cell for a repeated one. It redraws only when told, so its owner
// decides how often.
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

    // Shows two empty tapes until SetTapes.
    explicit TBitTapeView(QWidget* parent = nullptr);

    // The tapes drawn from now on, which must outlive the view.
    void SetTapes(const TBitTape& top, const TBitTape& bottom);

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
    // The columns where a byte begins in either row, ascending.
    std::vector<std::uint64_t> ByteStarts() const;
    std::uint64_t EndColumn() const;
    // The right edge of a cell whose columns end before column end.
    int RightOf(std::uint64_t end, const std::vector<std::uint64_t>& byteStarts) const;
    int ContentWidth() const;

    std::array<const TBitTape*, kRows> m_tapes;
};
