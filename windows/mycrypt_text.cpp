/*
 * Turns bytes and key codes into the text of the window's boxes, keeping stray CRs and LFs visible
 * through Shown until WrittenBack makes them real breaks.
 */
#include "windows/mycrypt_text.h"

#include "common/text_box.h"
#include "common/win1251.h"
#include "core/mycrypt_cipher.h"

#include <string>

namespace {

constexpr char16_t kPictureOfCr = 0x240D;
constexpr char16_t kPictureOfLf = 0x240A;

} // namespace

namespace MyCryptText {

QString CipherCode(std::uint8_t e)
{
    return QString::number(e, 16).toUpper();
}

QString Shown(std::string_view bytes)
{
    QString text = FromWin1251(bytes);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A CR in last place has no partner and counts as lone: A, CR, LF, CR keeps the pair and
        // ends in U+240D.
        const bool pairStart = text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
        if (pairStart)
            ++i;
        else if (text[i] == u'\r')
            text[i] = QChar(kPictureOfCr);
        else if (text[i] == u'\n')
            text[i] = QChar(kPictureOfLf);
    }
    return TextBox::ShowControlCharacters(text);
}

QString WrittenBack(const QString& text)
{
    QString result = text;
    result.replace(QChar(kPictureOfCr), QLatin1Char('\r'));
    result.replace(QChar(kPictureOfLf), QLatin1Char('\n'));
    return TextBox::NormalizeLineBreaks(result);
}

TTransferLines TransferLines(std::string_view s)
{
    const std::string cipher = TMyCrypt::EncryptText(s);
    // Decryption takes the raw cipher bytes, not their shown form, in which control bytes have
    // been replaced by pictures.
    return { FromWin1251(s), Shown(cipher), Shown(TMyCrypt::DecryptText(cipher)) };
}

QString CryptAfterKey(const QString& cryptText, std::uint8_t k)
{
    return WrittenBack(cryptText + QLatin1Char(' ') + CipherCode(TMyCrypt::EncryptByte(k)));
}

QString OutAfterKey(const QString& outText, std::uint8_t k)
{
    // The explicit length 1 matters: d has no terminator after it and may itself be zero.
    const char d = static_cast<char>(TMyCrypt::DecryptByte(TMyCrypt::EncryptByte(k)));
    return WrittenBack(outText + Shown(std::string_view(&d, 1)));
}

} // namespace MyCryptText
