/*
 * Counts and removes the display rows of a text box by asking its own layout, so wrapped lines are
 * measured just as the box shows them.
 */
#include "tests/windows/memo_shown_rows.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <algorithm>

namespace {

// Rows of block; asking for its rectangle lays the block out first (the
// box lays out only what it shows).
int BlockRows(const QPlainTextEdit* memo, const QTextBlock& block)
{
    memo->document()->documentLayout()->blockBoundingRect(block);
    return std::max(1, block.layout()->lineCount());
}

} // namespace

int MemoRowCount(QPlainTextEdit* memo)
{
    int rows = 0;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        // The block after a final break holds only its separator, length 1. An empty box is that
        // same case and gives 0 rows.
        const bool emptyRemainder = !block.next().isValid() && block.length() <= 1;
        if (!emptyRemainder)
            rows += BlockRows(memo, block);
    }
    return rows;
}

void MemoRemoveFirstRow(QPlainTextEdit* memo)
{
    const QTextBlock first = memo->document()->begin();
    QTextCursor cursor(first);
    if (BlockRows(memo, first) > 1) {
        const QTextLine row = first.layout()->lineAt(0);
        cursor.setPosition(first.position() + row.textStart() + row.textLength(), QTextCursor::KeepAnchor);
    } else {
        // Moving to the next block selects the line break as well. In a box with a single line the
        // cursor cannot move, so the line's text alone is selected.
        cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        if (cursor.position() == first.position())
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    }
    cursor.removeSelectedText();
}
