#include "common/namevalue_file.h"

#include "common/file_io.h"
#include "common/win1251.h"

TNameValueList::TNameValueList(std::vector<std::string> lines)
    : m_lines(std::move(lines))
{
}

TNameValueList TNameValueList::Parse(std::string_view text)
{
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return TNameValueList(std::move(lines));
}

TNameValueList TNameValueList::Load(const QString& path)
{
    return Parse(ReadWholeFile(path));
}

std::optional<std::size_t> TNameValueList::IndexOf(std::string_view name) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const std::size_t eq = m_lines[i].find('=');
        if (eq != std::string::npos && NamesEqual(std::string_view(m_lines[i]).substr(0, eq), name))
            return i;
    }
    return std::nullopt;
}

std::optional<std::string> TNameValueList::Value(std::string_view name) const
{
    const auto index = IndexOf(name);
    if (!index)
        return std::nullopt;
    const std::string& line = m_lines[*index];
    return line.substr(line.find('=') + 1);
}

void TNameValueList::Set(std::string_view name, std::string_view value)
{
    const auto index = IndexOf(name);
    if (value.empty()) {
        if (index)
            m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(*index));
        return;
    }
    std::string line = std::string(name) + '=' + std::string(value);
    if (index)
        m_lines[*index] = std::move(line);
    else
        m_lines.push_back(std::move(line));
}

std::string TNameValueList::Serialize() const
{
    std::string text;
    for (const std::string& line : m_lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void TNameValueList::Save(const QString& path) const
{
    WriteFileAtomic(path, Serialize());
}

std::optional<TNameValue> SplitEntry(std::string_view line)
{
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    return TNameValue { std::string(line.substr(0, eq)), std::string(line.substr(eq + 1)) };
}

bool NamesEqual(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    return FromWin1251(a).compare(FromWin1251(b), Qt::CaseInsensitive) == 0;
}
