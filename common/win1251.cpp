#include "common/win1251.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// The characters of bytes 0x80 to 0xBF; below them the code page is ASCII,
// above them the Russian alphabet А to я in order. 0x98, which Windows
// leaves unassigned, stands for U+0098 as Windows' own conversion has it,
// so that every byte is a character of its own and comes back unchanged.
// The program's own table: Qt without ICU (as on Windows) has no
// Windows-1251 codec.
constexpr std::array<char16_t, 64> kUpperHalf = {
    u'\u0402', u'\u0403', u'\u201A', u'\u0453', u'\u201E', u'\u2026', u'\u2020', u'\u2021', // 80
    u'\u20AC', u'\u2030', u'\u0409', u'\u2039', u'\u040A', u'\u040C', u'\u040B', u'\u040F', // 88
    u'\u0452', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014', // 90
    u'\u0098', u'\u2122', u'\u0459', u'\u203A', u'\u045A', u'\u045C', u'\u045B', u'\u045F', // 98
    u'\u00A0', u'\u040E', u'\u045E', u'\u0408', u'\u00A4', u'\u0490', u'\u00A6', u'\u00A7', // A0
    u'\u0401', u'\u00A9', u'\u0404', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u0407', // A8
    u'\u00B0', u'\u00B1', u'\u0406', u'\u0456', u'\u0491', u'\u00B5', u'\u00B6', u'\u00B7', // B0
    u'\u0451', u'\u2116', u'\u0454', u'\u00BB', u'\u0458', u'\u0405', u'\u0455', u'\u0457', // B8
};

constexpr std::array<char16_t, 256> kDecodingTable = [] {
    std::array<char16_t, 256> characters {};
    for (std::size_t byte = 0; byte < 0x80; ++byte)
        characters[byte] = static_cast<char16_t>(byte);
    for (std::size_t byte = 0x80; byte < 0xC0; ++byte)
        characters[byte] = kUpperHalf[byte - 0x80];
    for (std::size_t byte = 0xC0; byte < 0x100; ++byte)
        characters[byte] = static_cast<char16_t>(u'\u0410' + (byte - 0xC0));
    return characters;
}();

// The code page as a table sorted by character: each character it has and
// the byte that stands for it.
struct TEncoding {
    char16_t Character;
    char Byte;
    bool operator<(const TEncoding& other) const { return Character < other.Character; }
};

const std::array<TEncoding, 256>& EncodingTable()
{
    static const std::array<TEncoding, 256> table = [] {
        std::array<TEncoding, 256> entries {};
        for (int byte = 0; byte < 256; ++byte)
            entries[static_cast<std::size_t>(byte)]
                = { kDecodingTable[static_cast<std::size_t>(byte)], static_cast<char>(byte) };
        std::sort(entries.begin(), entries.end());
        return entries;
    }();
    return table;
}

// The byte of a character the code page has; nothing otherwise.
std::optional<char> EncodedByte(char16_t character)
{
    const auto& table = EncodingTable();
    const auto found = std::lower_bound(table.begin(), table.end(), TEncoding { character, 0 });
    if (found == table.end() || found->Character != character)
        return std::nullopt;
    return found->Byte;
}

} // namespace

QString FromWin1251(std::string_view bytes)
{
    const auto& characters = kDecodingTable;
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(characters[static_cast<unsigned char>(byte)]);
    return text;
}

std::string ToWin1251(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    AppendWin1251(text, bytes);
    return bytes;
}

bool IsWin1251Text(QStringView text)
{
    return std::all_of(
        text.begin(), text.end(), [](QChar c) { return EncodedByte(c.unicode()).has_value(); });
}

void AppendWin1251(QStringView text, std::string& out)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A pair of surrogates is one character, which the code page lacks.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out.push_back('?');
            ++i;
            continue;
        }
        out.push_back(EncodedByte(c.unicode()).value_or('?'));
    }
}
