#pragma once

#include <QString>

class QPlainTextEdit;

// A QPlainTextEdit seen as the multi-line text box of every window: its
// text is lines separated by CR LF pairs (common/text_box.h holds the
// rules on such text).

// The box's text with CR LF between lines.
QString MemoText(const QPlainTextEdit* memo);

// Replaces the whole text; lone CRs and LFs become line breaks first.
void SetMemoText(QPlainTextEdit* memo, const QString& text);

// Adds line as a new line under the text box's rule.
void MemoAddLine(QPlainTextEdit* memo, const QString& line);
