#include "windows/memo.h"

#include "common/text_box.h"

#include <QAbstractTextDocumentLayout>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// The user state of a block that continues the line of the block before it
// (a further display row of a long appended line).
constexpr int kContinuedLine = 1;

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
        if (block.userState() != kContinuedLine || block.position() == 0)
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
    for (const QString& line : lines) {
        const bool endsWithBreak = document->lastBlock().length() == 1;
        cursor.movePosition(QTextCursor::End);
        const QString shown = InBoxForm(line);
        cursor.insertText(endsWithBreak ? shown + QLatin1Char('\n') : QLatin1Char('\n') + shown);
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
    const int count = document->blockCount() - (document->lastBlock().length() == 1 ? 1 : 0);
    if (count <= lines)
        return;
    const TProgramEdit edit(memo);
    // Positions, not cursor moves: a move would lay the blocks out.
    QTextCursor cursor(document);
    cursor.setPosition(document->findBlockByNumber(count - lines).position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void MemoKeepLastCharacters(QPlainTextEdit* memo, qsizetype characters)
{
    QTextDocument* document = memo->document();
    // The document counts one character more than its text holds.
    const qsizetype held = document->characterCount() - 1;
    if (held <= characters)
        return;
    const int cut = static_cast<int>(held - characters);
    QTextBlock first = document->findBlock(cut);
    if (first.position() < cut)
        first = first.next();
    const TProgramEdit edit(memo);
    QTextCursor cursor(document);
    cursor.setPosition(
        first.isValid() ? first.position() : document->characterCount() - 1, QTextCursor::KeepAnchor);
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
        if (block.userState() != kContinuedLine)
            continue;
        text += QStringView(plain).mid(from, block.position() - 1 - from);
        from = block.position();
    }
    text += QStringView(plain).mid(from, end - from);
    auto* mime = new QMimeData;
    mime->setText(text);
    return mime;
}
