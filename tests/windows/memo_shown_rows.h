#pragma once

class QPlainTextEdit;

// The box itself as the measure of its rows, for checking the rules that
// the descrambler keeps without the box.

// Lines of a text box as it shows them: a long line that wraps counts once
// per display row. The empty remainder after a final line break is no line.
int MemoRowCount(QPlainTextEdit* memo);

// Removes the first display row: a whole first line with its line break,
// or, when the first line wraps, the text of its first row only.
void MemoRemoveFirstRow(QPlainTextEdit* memo);
