#pragma once

#include <QString>
#include <cstdint>
#include <deque>

// Display rows of lines as a text box lays them out.
class TRowMeter {
public:
    // Rows of line (it holds no line break), at least 1.
    virtual int Rows(const QString& line) = 0;
    // Characters of line's first row.
    virtual qsizetype FirstRowLength(const QString& line) = 0;
    // The width one character adds to a line, and a number of rows no line
    // of that total width can exceed: a bound that needs no layout.
    virtual double Advance(QChar c) = 0;
    virtual int RowsAtMost(double width) = 0;
    // Changes whenever the box's width does, so that rows found before are
    // dropped.
    virtual double LineWidth() = 0;

protected:
    ~TRowMeter() = default;
};

// The descrambler's text, kept apart from its box so that the box is given
// it once per screen frame, while every received byte meets the box's rules
// as if the box held the text: above 100 lines as the box shows them
// (wrapped rows included) the first row goes, above 1000 characters the
// text is cut to its last 1000, a received CR or LF starts a new line and a
// received 0 adds nothing. Lines are kept apart with their widths, so a byte
// costs the same however long the text is; rows are laid out only when the
// bound says the 100 might be passed.
class TDescrambledText final {
public:
    static constexpr int kMaxLines = 100;
    static constexpr int kMaxChars = 1000;

    explicit TDescrambledText(TRowMeter& meter);

    void Append(std::uint8_t byte);
    // Takes the box's text (CR LF between lines) after the user edited it.
    void SetText(const QString& text);
    // The text with CR LF between lines.
    QString Text() const;

private:
    struct TLine {
        QString Text;
        double Width = 0;
        int Rows = -1; // laid out, or -1
    };

    int RowsAtMost(TLine& line);
    int Rows(TLine& line);
    int RowCount();
    void RemoveFirstRow();
    void CutToLastCharacters();
    void ReplaceInLastLine(QChar from, QChar to);
    void Measure(TLine& line);

    TRowMeter& m_meter;
    // The text is Lines joined by CR LF; an empty last line is the empty
    // remainder after a final line break.
    std::deque<TLine> m_lines { TLine {} };
    qsizetype m_chars = 0;
    double m_lineWidth = 0;
};
