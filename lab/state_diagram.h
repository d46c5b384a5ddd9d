#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

// Every state of a small register on its cycle: each cycle a line of
// boxes in stepping order (wrapped), each box the state in hexadecimal,
// the last one stepping back to the first. The longest cycles first.
class TStateDiagram final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kBoxesPerRow = 32;

    explicit TStateDiagram(QWidget* parent = nullptr);

    void SetCycles(std::vector<std::vector<std::uint32_t>> cycles, int cells);
    const std::vector<std::vector<std::uint32_t>>& Cycles() const { return m_cycles; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::vector<std::uint32_t>> m_cycles;
    int m_cells = 0;
};
