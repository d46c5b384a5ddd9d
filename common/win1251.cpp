#include "common/win1251.h"

#include "common/app_error.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr const char* kCodePage = "windows-1251";

// The character of every byte, as Qt's decoder gives it.
const std::array<char16_t, 256>& DecodingTable()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> characters {};
        QStringDecoder decoder(kCodePage);
        for (int byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            const QString decoded = decoder.decode(QByteArrayView(&c, 1));
            characters[static_cast<std::size_t>(byte)]
                = decoded.size() == 1 ? decoded.at(0).unicode() : u'\uFFFD';
        }
        return characters;
    }();
    return table;
}

// The code page as a table sorted by character: each character it has and
// the byte that stands for it.
struct TEncoding {
    char16_t Character;
    char Byte;
    bool operator<(const TEncoding& other) const { return Character < other.Character; }
};

const std::array<TEncoding, 256>& EncodingTable()
{
    // Built from the decoder: Qt's encoder drops a lone surrogate at the end
    // of a text instead of marking it, and this table encodes one
    // character to one byte always.
    static const std::array<TEncoding, 256> table = [] {
        std::array<TEncoding, 256> entries {};
        for (int byte = 0; byte < 256; ++byte)
            entries[static_cast<std::size_t>(byte)]
                = { DecodingTable()[static_cast<std::size_t>(byte)], static_cast<char>(byte) };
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

void CheckWin1251Available()
{
    if (!QStringDecoder(kCodePage).isValid() || !QStringEncoder(kCodePage).isValid())
        throw TAppError(QStringLiteral("The Windows-1251 code page is not available in this Qt build"));
}

QString FromWin1251(std::string_view bytes)
{
    // A table instead of a decoder per call: making Qt's decoder looks the
    // code page up by name each time, which costs far more than decoding a
    // name or a chat line.
    const auto& characters = DecodingTable();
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
