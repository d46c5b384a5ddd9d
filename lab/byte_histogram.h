#pragma once

#include "core/frequency_attack.h"

#include <QWidget>
#include <optional>

// The label under a bar for plain byte b, drawn with font: its character,
// "␣" for the blank, a control picture for a control byte, or, where font
// (and every font that stands in for it) lacks that glyph, caret notation
// ("^J") or "_" for the blank.
QString HistogramLabel(std::uint8_t b, const QFont& font);

// The cipher bytes of the chat by frequency, one bar per byte value, most
// frequent first, each beside a grey bar of the share that Russian text
// gives the letter of the same rank. Under each bar: the cipher byte and
// the letter the current guess reads it as. Clicking a bar, or the arrow
// keys (Home and End too), select its byte; typing a character then asks
// for that pair.
class TByteHistogram final : public QWidget {
    Q_OBJECT

public:
    explicit TByteHistogram(QWidget* parent = nullptr);

    void SetData(std::vector<TByteCount> counts, const TSubstitution& guess);
    // The language whose expected frequencies stand beside the bars.
    void SetLanguage(TLanguage language);
    TLanguage Language() const { return m_language; }
    const std::vector<TByteCount>& Counts() const { return m_counts; }
    std::optional<std::uint8_t> Selected() const;
    // Where the bar of the byte at rank is, for clicking it.
    QRect BarRect(int rank) const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void PairRequested(std::uint8_t cipher, std::uint8_t plain);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<TByteCount> m_counts;
    std::size_t m_total = 0;
    TSubstitution m_guess {};
    TLanguage m_language = TLanguage::Russian;
    std::optional<int> m_selectedRank;
};
