#include "windows/memo_rows.h"

#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTextLayout>
#include <climits>

TMemoRowMeter::TMemoRowMeter(QPlainTextEdit* memo)
    : m_memo(memo)
{
}

// As QPlainTextEdit's own layout does it: the viewport's width less the
// document's margin on both sides; no width means no wrapping.
double TMemoRowMeter::LineWidth()
{
    const QTextDocument* document = m_memo->document();
    const int textWidth = m_memo->lineWrapMode() == QPlainTextEdit::NoWrap ? 0 : m_memo->viewport()->width();
    if (textWidth <= 0)
        return double(INT_MAX) - 2 * document->documentMargin();
    return textWidth - 2 * document->documentMargin();
}

void TMemoRowMeter::LayOut(QTextLayout& layout)
{
    layout.setFont(m_memo->document()->defaultFont());
    layout.setTextOption(m_memo->document()->defaultTextOption());
    const double width = LineWidth();
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
    }
    layout.endLayout();
}

int TMemoRowMeter::Rows(const QString& line)
{
    QTextLayout layout(line);
    LayOut(layout);
    return std::max(1, layout.lineCount());
}

qsizetype TMemoRowMeter::FirstRowLength(const QString& line)
{
    QTextLayout layout(line);
    LayOut(layout);
    return layout.lineCount() > 0 ? layout.lineAt(0).textLength() : line.size();
}

double TMemoRowMeter::Advance(QChar c)
{
    const auto known = m_advances.constFind(c.unicode());
    if (known != m_advances.cend())
        return *known;
    const double advance = QFontMetricsF(m_memo->document()->defaultFont()).horizontalAdvance(c);
    m_widestCharacter = std::max(m_widestCharacter, advance);
    m_advances.insert(c.unicode(), advance);
    return advance;
}

// Two neighbouring rows hold together more than the line width less one
// character (else the first character of the second would have fitted on
// the first), so rows - 1 < 2 × width / (line width - widest character).
// Kerning may widen a line a little beyond its characters' advances.
int TMemoRowMeter::RowsAtMost(double width)
{
    const double room = LineWidth() - m_widestCharacter;
    if (room <= 0)
        return INT_MAX / 4;
    const double bound = 1 + 2 * (width * 1.1 + m_widestCharacter) / room;
    return bound >= INT_MAX / 4 ? INT_MAX / 4 : static_cast<int>(bound) + 1;
}
