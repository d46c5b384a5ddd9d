#pragma once

#include <QString>

// Rules of the multi-line text box that every window shares. The text is
// lines separated by CR LF pairs.
namespace TextBox {

// The number of lines, leaving out the empty remainder after a final
// line break ("A\r\nB\r\n" holds 2, "" holds 0).
int LineCount(const QString& text);

// Appends line and a line break when text is empty or ends with one,
// otherwise a line break and then line.
QString AddLine(const QString& text, const QString& line);

// Removes the line at index with the break that ends it; an index past
// the last line removes nothing.
QString RemoveLine(const QString& text, int index);

// Turns every lone CR and every lone LF into a CR LF pair.
QString NormalizeLineBreaks(const QString& text);

// Shows each control character (below 32 except CR and LF, and 127) as
// its Unicode control picture, so that every byte of a cipher text is
// visible as one character and none cuts the text off.
QString ShowControlCharacters(const QString& text);

} // namespace TextBox
