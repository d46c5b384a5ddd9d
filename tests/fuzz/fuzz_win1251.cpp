#include "common/win1251.h"

#include <QList>
#include <QString>
#include <QStringEncoder>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Qt's own encoder, its mark for a missing character (SUB) shown as "?".
std::string EncodedByQt(const QString& text)
{
    QStringEncoder encoder("windows-1251");
    const QByteArray encoded = encoder.encode(text);
    std::string bytes(encoded.constData(), static_cast<std::size_t>(encoded.size()));
    std::size_t i = 0;
    for (const char32_t codePoint : text.toUcs4()) {
        if (i < bytes.size() && bytes[i] == 0x1A && codePoint != 0x1A)
            bytes[i] = '?';
        ++i;
    }
    return bytes;
}

} // namespace

// Bytes decode to one character each and encode back to themselves; any
// UTF-16 text encodes to one byte per character, the same through the
// copy-free encoder and as Qt's encoder does, and back to itself exactly
// when every character is one that the code page has.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const QString decoded = FromWin1251(bytes);
    Check(decoded.size() == static_cast<qsizetype>(size));
    Check(ToWin1251(decoded) == bytes);

    QString text(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    std::memcpy(text.data(), data, size / 2 * 2);
    const std::string encoded = ToWin1251(text);
    Check(static_cast<qsizetype>(encoded.size()) == text.toUcs4().size());
    std::string copyFree;
    AppendWin1251(text, copyFree);
    Check(copyFree == encoded);
    Check(IsWin1251Text(text) == (FromWin1251(encoded) == text));
    // Qt's encoder agrees wherever it gives one byte per character (it
    // drops a lone surrogate at the end, and marks some runs of missing
    // characters with a single SUB).
    const std::string byQt = EncodedByQt(text);
    if (byQt.size() == encoded.size())
        Check(byQt == encoded);
    return 0;
}
