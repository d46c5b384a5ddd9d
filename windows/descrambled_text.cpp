#include "windows/descrambled_text.h"

#include "common/text_box.h"
#include "common/win1251.h"

#include <QStringList>
#include <string>

TDescrambledText::TDescrambledText(TRowMeter& meter)
    : m_meter(meter)
{
}

void TDescrambledText::Measure(TLine& line)
{
    line.Width = 0;
    for (const QChar c : line.Text)
        line.Width += m_meter.Advance(c);
    line.Rows = -1;
}

int TDescrambledText::RowsAtMost(TLine& line)
{
    return line.Rows >= 0 ? line.Rows : m_meter.RowsAtMost(line.Width);
}

int TDescrambledText::Rows(TLine& line)
{
    if (line.Rows < 0)
        line.Rows = m_meter.Rows(line.Text);
    return line.Rows;
}

// The empty remainder after a final line break is no line.
int TDescrambledText::RowCount()
{
    const double width = m_meter.LineWidth();
    if (width != m_lineWidth) {
        m_lineWidth = width;
        for (TLine& line : m_lines)
            line.Rows = -1;
    }
    const std::size_t counted = m_lines.back().Text.isEmpty() ? m_lines.size() - 1 : m_lines.size();
    int bound = 0;
    for (std::size_t i = 0; i < counted && bound <= kMaxLines; ++i)
        bound += RowsAtMost(m_lines[i]);
    if (bound <= kMaxLines)
        return bound;
    int rows = 0;
    for (std::size_t i = 0; i < counted && rows <= kMaxLines; ++i)
        rows += Rows(m_lines[i]);
    return rows;
}

// The first row of a wrapped first line, or the whole first line with its
// line break.
void TDescrambledText::RemoveFirstRow()
{
    TLine& first = m_lines.front();
    if (Rows(first) > 1) {
        const qsizetype row = m_meter.FirstRowLength(first.Text);
        first.Text.remove(0, row);
        m_chars -= row;
        Measure(first);
    } else if (m_lines.size() > 1) {
        m_chars -= first.Text.size() + 2;
        m_lines.pop_front();
    } else {
        m_chars = 0;
        first = TLine {};
    }
}

// Keeps the last 1000 characters. A cut between CR and LF leaves a lone LF,
// which the box turns into a line break of its own: an empty first line.
void TDescrambledText::CutToLastCharacters()
{
    qsizetype drop = m_chars - kMaxChars;
    if (drop <= 0)
        return;
    while (m_lines.size() > 1 && drop >= m_lines.front().Text.size() + 2) {
        drop -= m_lines.front().Text.size() + 2;
        m_chars -= m_lines.front().Text.size() + 2;
        m_lines.pop_front();
    }
    TLine& first = m_lines.front();
    if (drop > first.Text.size()) {
        // Only the LF of the first line break is left.
        m_chars -= first.Text.size();
        first = TLine {};
        return;
    }
    for (qsizetype i = 0; i < drop; ++i)
        first.Width -= m_meter.Advance(first.Text[i]);
    first.Text.remove(0, drop);
    first.Rows = -1;
    m_chars -= drop;
}

void TDescrambledText::ReplaceInLastLine(QChar from, QChar to)
{
    TLine& last = m_lines.back();
    if (!last.Text.contains(from))
        return;
    last.Text.replace(from, to);
    Measure(last);
}

void TDescrambledText::Append(std::uint8_t byte)
{
    if (RowCount() > kMaxLines)
        RemoveFirstRow();
    // The box gives a no-break space back as a blank, so the one appended
    // last becomes a blank once the text is read again.
    ReplaceInLastLine(QChar::Nbsp, QLatin1Char(' '));
    CutToLastCharacters();
    if (byte == 13 || byte == 10) {
        m_lines.push_back(TLine {});
        m_chars += 2;
    } else if (byte != 0) {
        // The box's text ends at a 0, so a received 0 adds nothing.
        const QString shown
            = TextBox::ShowControlCharacters(FromWin1251(std::string(1, static_cast<char>(byte))));
        TLine& last = m_lines.back();
        last.Text += shown;
        for (const QChar c : shown)
            last.Width += m_meter.Advance(c);
        last.Rows = -1;
        m_chars += shown.size();
    }
}

void TDescrambledText::SetText(const QString& text)
{
    const QStringList lines = TextBox::NormalizeLineBreaks(text).split(QStringLiteral("\r\n"));
    m_lines.clear();
    m_chars = 0;
    for (const QString& line : lines) {
        TLine entry { line };
        Measure(entry);
        m_lines.push_back(entry);
        m_chars += line.size();
    }
    m_chars += 2 * (static_cast<qsizetype>(m_lines.size()) - 1);
}

QString TDescrambledText::Text() const
{
    QString text;
    text.reserve(m_chars);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (i > 0)
            text += QStringLiteral("\r\n");
        text += m_lines[i].Text;
    }
    return text;
}
