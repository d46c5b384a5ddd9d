#pragma once

#include <QWidget>
#include <optional>

// The one 127-bit keystream sequence of the scrambler, one cell per bit
// (dark for 1), with the phase of a key marked: a triangle over the bit
// where that key enters the sequence and a frame round its first byte.
class TKeystreamStrip final : public QWidget {
    Q_OBJECT

public:
    explicit TKeystreamStrip(QWidget* parent = nullptr);

    void SetPhase(std::optional<int> phase);
    std::optional<int> Phase() const { return m_phase; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The width of a bit's cell at the strip's present width.
    int Cell() const;

    std::optional<int> m_phase;
};
