#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

class QTextDocument;

// A QPlainTextEdit seen as the multi-line text box of every window: its
// text is lines separated by CR LF pairs (common/text_box.h holds the
// rules on such text).

// The box's text with CR LF between lines.
QString MemoText(const QPlainTextEdit* memo);

// Replaces the whole text; lone CRs and LFs become line breaks first.
void SetMemoText(QPlainTextEdit* memo, const QString& text);

// Adds line as a new line under the text box's rule, editing the end of the
// text only, so the cost does not grow with the box. A long line is held in
// blocks of about 1,000 characters, each shown from the start of a row, so
// that adding and showing it lays out only the blocks in view; MemoText and
// a TLongLineMemo's copies give it whole.
void MemoAddLine(QPlainTextEdit* memo, const QString& line);

// Adds each of lines as MemoAddLine does, as one edit.
void MemoAddLines(QPlainTextEdit* memo, const QStringList& lines);

// Appends text to the end of the box's text, with no line break before it.
// A long line is held as one block per display row, so that appending lays
// out the last row only, however long the line has grown; the box shows
// and gives its text exactly as one wrapped line.
void MemoAppend(QPlainTextEdit* memo, const QString& text);

// A text box that MemoAppend appends long lines to, or MemoAddLines adds
// them to: copying, cutting and dragging give its lines as the user sees
// them, not the display rows or blocks they are held in.
class TLongLineMemo final : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    QMimeData* createMimeDataFromSelection() const override;
};

// Removes the first lines until the box holds at most lines (the empty
// remainder after a final line break is no line). A long line appended by
// MemoAppend counts as its display rows, one added by MemoAddLines as one.
void MemoKeepLastLines(QPlainTextEdit* memo, int lines);

// Removes the lines after the first until the box holds at most lines
// besides the first, counted as MemoKeepLastLines counts them.
void MemoKeepFirstAndLastLines(QPlainTextEdit* memo, int lines);

// Removes whole first lines (display rows of a long appended line, all the
// blocks of an added one) until
// the box holds at most characters, its line breaks counted as one each.
void MemoKeepLastCharacters(QPlainTextEdit* memo, qsizetype characters);

// While it lives, the program's own edits of memo are no undo steps: the
// box's undo history is off, and it is dropped, since the user's typing
// before the program's text could no longer be undone in its place. The
// functions above all edit through one.
class TProgramEdit final {
public:
    explicit TProgramEdit(QPlainTextEdit* memo);
    ~TProgramEdit();
    TProgramEdit(const TProgramEdit&) = delete;
    TProgramEdit& operator=(const TProgramEdit&) = delete;

private:
    QTextDocument* m_document;
    bool m_undo;
};
