#include "windows/memo.h"

#include "common/text_box.h"

#include <QAbstractTextDocumentLayout>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <vector>

namespace {

// The user states of a block that continues the line of the block before
// it: a further display row of a long appended line, which counts as a row
// of its own, or a further block of a line added in blocks, which does not.
constexpr int kContinuedLine = 1;
constexpr int kLineBlock = 2;

// An added line is held in blocks of about this many characters, so that
// adding or showing it lays out the blocks in view only, however long the
// line is (a block takes well under a millisecond). Shorter blocks would
// cost a flood of ordinary lines more in blocks than they save.
constexpr qsizetype kBlockCharacters = 1000;
// A block ends after the last blank of its last this many characters, if
// there is one, so that words stay whole where they can.
constexpr qsizetype kBreakSearch = 100;

bool ContinuesLine(const QTextBlock& block)
{
    const int state = block.userState();
    return state == kContinuedLine || state == kLineBlock;
}

// How many characters of line from `from` on the block starting there
// holds.
qsizetype BlockLength(QStringView line, qsizetype from)
{
    const qsizetype rest = line.size() - from;
    if (rest <= kBlockCharacters)
        return rest;
    for (qsizetype end = from + kBlockCharacters; end > from + kBlockCharacters - kBreakSearch; --end)
        if (line[end - 1] == QLatin1Char(' '))
            return end - from;
    // Never between the two halves of a surrogate pair.
    const qsizetype end = from + kBlockCharacters;
    return line[end - 1].isHighSurrogate() ? kBlockCharacters - 1 : kBlockCharacters;
}

// The first block of the line `lines` from the end (the last line is 1),
// the empty remainder after a final line break being no line; invalid when
// the box holds fewer lines. Walks the blocks of those lines only.
QTextBlock LineStartFromEnd(const QTextDocument* document, int lines)
{
    QTextBlock block = document->lastBlock();
    if (block.length() == 1 && block.previous().isValid())
        block = block.previous();
    for (int counted = 0; block.isValid(); block = block.previous())
        if (block.userState() != kLineBlock && ++counted == lines)
            return block;
    return {};
}

QString InBoxForm(const QString& text)
{
    QString shown = TextBox::NormalizeLineBreaks(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

// Splits the last block after its first display row while it has more
// than one, so every row of an appended line becomes a block of its own.
// Greedy wrapping never moves a break before the last row when text is
// added at the end, so the rows stay where one long block would have them.
void SplitLastBlockIntoRows(QPlainTextEdit* memo)
{
    QTextDocument* document = memo->document();
    for (;;) {
        const QTextBlock last = document->lastBlock();
        document->documentLayout()->blockBoundingRect(last); // lays the block out
        const QTextLayout* layout = last.layout();
        if (!layout || layout->lineCount() < 2)
            return;
        const int state = last.userState();
        const int lastPosition = last.position();
        QTextCursor cursor(document);
        cursor.setPosition(lastPosition + layout->lineAt(1).textStart());
        cursor.insertBlock();
        QTextBlock first = document->findBlock(lastPosition);
        first.setUserState(state);
        first.next().setUserState(kContinuedLine);
    }
}

} // namespace

QString MemoText(const QPlainTextEdit* memo)
{
    const QTextDocument* document = memo->document();
    QString plain = document->toPlainText();
    // Separators inside a line held as several blocks are no line breaks.
    QString joined;
    qsizetype from = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (!ContinuesLine(block) || block.position() == 0)
            continue;
        joined += QStringView(plain).mid(from, block.position() - 1 - from);
        from = block.position();
    }
    if (from > 0) {
        joined += QStringView(plain).mid(from);
        plain = joined;
    }
    plain.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return plain;
}

void SetMemoText(QPlainTextEdit* memo, const QString& text)
{
    memo->setPlainText(InBoxForm(text));
    // New text is read at its end, as the box shows it after typing.
    memo->moveCursor(QTextCursor::End);
    memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
}

void MemoAddLine(QPlainTextEdit* memo, const QString& line)
{
    MemoAddLines(memo, { line });
}

void MemoAddLines(QPlainTextEdit* memo, const QStringList& lines)
{
    const TProgramEdit edit(memo);
    QTextDocument* document = memo->document();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    // Line by line, so that a flood of lines never needs all of them again
    // in one piece.
    for (const QString& line : lines) {
        const QTextBlock last = document->lastBlock();
        const bool endsWithBreak = last.length() == 1;
        const int lastPosition = last.position();
        // The text of every new block, joined by line breaks; beside it
        // whether each continues the line of the block before.
        QString text;
        std::vector<bool> continues;
        const QString shown = InBoxForm(line);
        for (const QStringView row : QStringView(shown).split(QLatin1Char('\n'))) {
            qsizetype from = 0;
            do {
                const qsizetype length = BlockLength(row, from);
                if (!continues.empty() || !endsWithBreak)
                    text += QLatin1Char('\n');
                text += row.mid(from, length);
                continues.push_back(from > 0);
                from += length;
            } while (from < row.size());
        }
        if (endsWithBreak) {
            text += QLatin1Char('\n');
            continues.push_back(false);
        }
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text);
        QTextBlock block = document->findBlock(lastPosition);
        if (!endsWithBreak)
            block = block.next();
        for (std::size_t i = 0; i < continues.size() && block.isValid(); ++i, block = block.next())
            block.setUserState(continues[i] ? kLineBlock : -1);
    }
    cursor.endEditBlock();
    memo->moveCursor(QTextCursor::End);
}

void MemoAppend(QPlainTextEdit* memo, const QString& text)
{
    const TProgramEdit edit(memo);
    QTextCursor cursor(memo->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(InBoxForm(text));
    SplitLastBlockIntoRows(memo);
    memo->moveCursor(QTextCursor::End);
}

void MemoKeepLastLines(QPlainTextEdit* memo, int lines)
{
    QTextDocument* document = memo->document();
    // Blocks are never fewer than lines.
    if (document->blockCount() - (document->lastBlock().length() == 1 ? 1 : 0) <= lines)
        return;
    const QTextBlock first = LineStartFromEnd(document, lines);
    if (!first.isValid() || first.position() == 0)
        return;
    const TProgramEdit edit(memo);
    // Positions, not cursor moves: a move would lay the blocks out.
    QTextCursor cursor(document);
    cursor.setPosition(first.position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void MemoKeepFirstAndLastLines(QPlainTextEdit* memo, int lines)
{
    QTextDocument* document = memo->document();
    if (document->blockCount() - (document->lastBlock().length() == 1 ? 1 : 0) <= lines + 1)
        return;
    QTextBlock second = document->begin().next();
    while (second.isValid() && second.userState() == kLineBlock)
        second = second.next();
    const QTextBlock kept = LineStartFromEnd(document, lines);
    if (!second.isValid() || !kept.isValid() || kept.position() <= second.position())
        return;
    const TProgramEdit edit(memo);
    QTextCursor cursor(document);
    cursor.setPosition(second.position());
    cursor.setPosition(kept.position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void MemoKeepLastCharacters(QPlainTextEdit* memo, qsizetype characters)
{
    QTextDocument* document = memo->document();
    // The document counts one character more than its text holds, and the
    // separators between a line's blocks besides.
    if (document->characterCount() - 1 <= characters)
        return;
    // From the end back to the first line start that no longer fits.
    qsizetype held = -1;
    QTextBlock kept;
    for (QTextBlock block = document->lastBlock(); block.isValid(); block = block.previous()) {
        const bool lineBlock = block.userState() == kLineBlock;
        held += block.length() - (lineBlock ? 1 : 0);
        if (lineBlock)
            continue;
        if (held > characters)
            break;
        kept = block;
    }
    if (kept.isValid() && kept.position() == 0)
        return;
    const TProgramEdit edit(memo);
    QTextCursor cursor(document);
    cursor.setPosition(kept.isValid() ? kept.position() : document->characterCount() - 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

TProgramEdit::TProgramEdit(QPlainTextEdit* memo)
    : m_document(memo->document())
    , m_undo(m_document->isUndoRedoEnabled())
{
    if (m_undo)
        m_document->setUndoRedoEnabled(false);
}

TProgramEdit::~TProgramEdit()
{
    if (m_undo)
        m_document->setUndoRedoEnabled(true);
}

QMimeData* TLongLineMemo::createMimeDataFromSelection() const
{
    const QTextCursor selection = textCursor();
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    const QString plain = document()->toPlainText();
    // The separator before a block that continues a line is no line break.
    QString text;
    int from = start;
    for (QTextBlock block = document()->findBlock(start).next(); block.isValid() && block.position() <= end;
         block = block.next()) {
        if (!ContinuesLine(block))
            continue;
        text += QStringView(plain).mid(from, block.position() - 1 - from);
        from = block.position();
    }
    text += QStringView(plain).mid(from, end - from);
    auto* mime = new QMimeData;
    mime->setText(text);
    return mime;
}
