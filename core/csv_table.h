#pragma once

#include <string>
#include <string_view>
#include <vector>

// Comma-separated tables as spreadsheets and Moodle read and write them:
// fields with the separator, a quote or a line break are quoted, a quote
// inside doubled; lines end in CR LF (a bare LF is read too).
using TCsvRow = std::vector<std::string>;

// One line of fields, its CR LF included.
std::string CsvLine(const TCsvRow& fields, char separator = ',');

// The rows of text in order; a UTF-8 byte order mark at the start is
// skipped and blank lines are left out. Without a separator given, the
// first line's most frequent of comma, semicolon and tab is taken.
// At most maxRows rows are read; the rest is ignored.
std::vector<TCsvRow> ReadCsv(std::string_view text, char separator = 0, std::size_t maxRows = 100000);
