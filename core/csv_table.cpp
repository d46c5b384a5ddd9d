#include "core/csv_table.h"

#include <algorithm>

std::string CsvLine(const TCsvRow& fields, char separator)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += separator;
        const std::string& field = fields[i];
        if (field.find_first_of(std::string { separator, '"', '\r', '\n' }) == std::string::npos) {
            line += field;
            continue;
        }
        line += '"';
        for (const char c : field) {
            if (c == '"')
                line += '"';
            line += c;
        }
        line += '"';
    }
    return line + "\r\n";
}

namespace {

char GuessSeparator(std::string_view text)
{
    const std::string_view first = text.substr(0, text.find('\n'));
    char best = ',';
    std::ptrdiff_t most = 0;
    for (const char candidate : { ',', ';', '\t' }) {
        const std::ptrdiff_t n = std::count(first.begin(), first.end(), candidate);
        if (n > most) {
            most = n;
            best = candidate;
        }
    }
    return best;
}

bool Blank(const TCsvRow& row)
{
    return row.size() == 1 && row[0].empty();
}

} // namespace

std::vector<TCsvRow> ReadCsv(std::string_view text, char separator, std::size_t maxRows)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    if (separator == 0)
        separator = GuessSeparator(text);
    std::vector<TCsvRow> rows;
    TCsvRow row;
    std::string field;
    bool quoted = false;
    bool wasQuoted = false;
    const auto endRow = [&] {
        row.push_back(std::move(field));
        field.clear();
        wasQuoted = false;
        if (!Blank(row))
            rows.push_back(std::move(row));
        row.clear();
    };
    for (std::size_t i = 0; i < text.size() && rows.size() < maxRows; ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"')
                field += c;
            else if (i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else
                quoted = false;
        } else if (c == '"' && field.empty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == separator) {
            row.push_back(std::move(field));
            field.clear();
            wasQuoted = false;
        } else if (c == '\n') {
            endRow();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // The LF ends the line.
        } else {
            field += c;
        }
    }
    if (rows.size() < maxRows && (!field.empty() || !row.empty()))
        endRow();
    return rows;
}
