/*
 * Edits multi-line text held in one string by finding where each line starts. LineCount and
 * RemoveLine share LineStarts, so a count and an index always refer to the same lines. Only the CR
 * LF pair counts as a break there; text with other breaks has to go through NormalizeLineBreaks
 * first.
 */
#include "common/text_box.h"

#include <QList>

namespace {

const QString kBreak = QStringLiteral("\r\n");

// Start offsets of every line; the empty remainder after a final break is
// no line.
QList<qsizetype> LineStarts(const QString& text)
{
    QList<qsizetype> starts;
    qsizetype start = 0;
    while (start < text.size()) {
        starts.append(start);
        // A line with no break after it is the last one. "A\r\nB" gives the starts 0 and 3, and so
        // does "A\r\nB\r\n".
        const qsizetype end = text.indexOf(kBreak, start);
        if (end < 0)
            break;
        start = end + kBreak.size();
    }
    return starts;
}

} // namespace

namespace TextBox {

int LineCount(const QString& text)
{
    return static_cast<int>(LineStarts(text).size());
}

QString AddLine(const QString& text, const QString& line)
{
    if (text.isEmpty() || text.endsWith(kBreak))
        return text + line + kBreak;
    return text + kBreak + line;
}

QString RemoveLine(const QString& text, int index)
{
    const QList<qsizetype> starts = LineStarts(text);
    if (index < 0 || index >= starts.size())
        return text;
    const qsizetype start = starts[index];
    const qsizetype end = index + 1 < starts.size() ? starts[index + 1] : text.size();
    QString result = text;
    result.remove(start, end - start);
    return result;
}

QString NormalizeLineBreaks(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r')) {
            result += kBreak;
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            result += kBreak;
        } else {
            result += c;
        }
    }
    return result;
}

QString ShowControlCharacters(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        const char16_t code = c.unicode();
        // The control pictures lie in code order from U+2400, so byte 7 becomes U+2407; 127 has
        // its picture apart, at U+2421.
        if (code < 0x20 && code != u'\r' && code != u'\n')
            c = QChar(char16_t(0x2400 + code));
        else if (code == 0x7F)
            c = QChar(char16_t(0x2421));
    }
    return result;
}

} // namespace TextBox
