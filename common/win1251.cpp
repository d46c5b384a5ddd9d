#include "common/win1251.h"

#include "common/app_error.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr const char* kCodePage = "windows-1251";

// The encoder marks a character the code page lacks with SUB (26).
constexpr char kSubstitute = 0x1A;

} // namespace

void CheckWin1251Available()
{
    if (!QStringDecoder(kCodePage).isValid() || !QStringEncoder(kCodePage).isValid())
        throw TAppError(QStringLiteral("The Windows-1251 code page is not available in this Qt build"));
}

QString FromWin1251(std::string_view bytes)
{
    QStringDecoder decoder(kCodePage);
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string ToWin1251(const QString& text)
{
    QStringEncoder encoder(kCodePage);
    const QByteArray encoded = encoder.encode(text);
    std::string bytes(encoded.constData(), static_cast<std::size_t>(encoded.size()));

    // One byte per code point; where the encoder substituted, show "?".
    std::size_t i = 0;
    for (const char32_t codePoint : text.toUcs4()) {
        if (i >= bytes.size())
            break;
        if (bytes[i] == kSubstitute && codePoint != 0x1A)
            bytes[i] = '?';
        ++i;
    }
    return bytes;
}
