#include "common/namevalue_file.h"

#include "common/file_io.h"
#include "common/win1251.h"

#include <algorithm>
#include <array>

TNameValueList::TNameValueList(std::vector<std::string> lines, std::string tail)
    : m_lines(std::move(lines))
    , m_tail(std::move(tail))
{
}

TNameValueList TNameValueList::Parse(std::string_view text)
{
    // Without a zero byte find gives npos; min turns that into the text's size, so the tail comes
    // out empty and the whole text is split.
    const std::size_t zero = std::min(text.find('\0'), text.size());
    std::string tail(text.substr(zero));
    text = text.substr(0, zero);
    std::vector<std::string> lines;
    const auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
    auto start = text.begin();
    while (start != text.end()) {
        // One pass over the bytes (find_first_of looks each one up in the set).
        const auto end = std::find_if(start, text.end(), isBreak);
        lines.emplace_back(start, end);
        if (end == text.end())
            break;
        start = end + 1;
        // The LF of a CR LF pair is skipped here, or the pair would add an empty line: "a\r\n\nb"
        // gives "a", "" and "b".
        if (*end == '\r' && start != text.end() && *start == '\n')
            ++start;
    }
    return TNameValueList(std::move(lines), std::move(tail));
}

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool LineHasName(std::string_view line, std::string_view name)
{
    const std::size_t eq = line.find('=');
    return eq != std::string_view::npos && NamesEqual(line.substr(0, eq), name);
}

} // namespace

TNameValueList TNameValueList::Load(const QString& path)
{
    // An editor may have put a UTF-8 byte-order mark before the first name;
    // it is dropped here and never written back.
    std::string text = ReadWholeFile(path);
    if (text.starts_with(kByteOrderMark))
        text.erase(0, kByteOrderMark.size());
    return Parse(std::move(text));
}

std::string FileBytesOf(std::string text)
{
    if (text.starts_with(kByteOrderMark))
        text.insert(0, kByteOrderMark);
    return text;
}

std::optional<std::size_t> TNameValueList::IndexOf(std::string_view name) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (LineHasName(m_lines[i], name))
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
    // IndexOf returns only lines that hold "=", so find succeeds here. For "a=b=c" the value is
    // "b=c"; for "a=" it is empty but present, unlike the nullopt of a missing name.
    return line.substr(line.find('=') + 1);
}

void TNameValueList::Set(std::string_view name, std::string_view value)
{
    if (value.empty()) {
        // Every line of the name: a copy left further down would be read
        // back as its value.
        std::erase_if(m_lines, [name](const std::string& line) { return LineHasName(line, name); });
        return;
    }
    const auto index = IndexOf(name);
    std::string line = std::string(name) + '=' + std::string(value);
    if (index)
        m_lines[*index] = std::move(line);
    else
        m_lines.push_back(std::move(line));
}

std::string TNameValueList::Serialize() const
{
    std::string text;
    // Breaks come out uniform whatever the file had: lines read from "a\nb" are written as
    // "a\r\nb\r\n".
    for (const std::string& line : m_lines) {
        text += line;
        text += "\r\n";
    }
    text += m_tail;
    return text;
}

void TNameValueList::Save(const QString& path) const
{
    WriteFileAtomic(path, FileBytesOf(Serialize()));
}

std::optional<TNameValue> SplitEntry(std::string_view line)
{
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    return TNameValue { std::string(line.substr(0, eq)), std::string(line.substr(eq + 1)) };
}

namespace {

// The case-folded character of every Windows-1251 byte: what QString's
// case-insensitive comparison compares, looked up instead of decoded for
// every comparison (the user list compares many names).
const std::array<char16_t, 256>& FoldedBytes()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> folded {};
        for (int byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            folded[static_cast<std::size_t>(byte)]
                = FromWin1251(std::string_view(&c, 1)).at(0).toCaseFolded().unicode();
        }
        return folded;
    }();
    return table;
}

} // namespace

bool NamesEqual(std::string_view a, std::string_view b)
{
    // One byte is one character in this code page and folds to one character, so names of
    // different sizes cannot be equal.
    if (a.size() != b.size())
        return false;
    const auto& folded = FoldedBytes();
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (folded[static_cast<unsigned char>(a[i])] != folded[static_cast<unsigned char>(b[i])])
            return false;
    }
    return true;
}

std::string NameKey(std::string_view name)
{
    const auto& folded = FoldedBytes();
    std::string key;
    key.reserve(2 * name.size());
    for (const char c : name) {
        const char16_t f = folded[static_cast<unsigned char>(c)];
        // Both halves of the folded character go into the key. Cyrillic U+0430 gives the bytes 04
        // 30 and the digit "0" gives 00 30; the low half alone would make them collide.
        key.push_back(static_cast<char>(f >> 8));
        key.push_back(static_cast<char>(f & 0xFF));
    }
    return key;
}
