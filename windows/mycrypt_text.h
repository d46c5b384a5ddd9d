#pragma once

#include <QString>
#include <cstdint>
#include <string_view>

// What the my-cipher window writes into its three boxes. Cipher bytes go
// into Memo_crypt and Memo_out as they are, each shown as one visible
// character: a control byte as its control picture. A CR LF pair breaks
// the line at once; a lone CR or LF stays visible as its picture until a
// key press writes the box's whole text back, which turns it into a line
// break.
namespace MyCryptText {

// e in upper-case hexadecimal without leading zeros ("0" for 0).
QString CipherCode(std::uint8_t e);

// bytes as Memo_crypt and Memo_out show them.
QString Shown(std::string_view bytes);

// A box's whole text as a key press writes it back: the lone CRs and LFs
// that Shown kept visible are real again, so the box breaks lines there.
QString WrittenBack(const QString& text);

// The lines "Передача" adds for the input line s: s itself, its cipher
// text and the decryption of that.
struct TTransferLines {
    QString Input;
    QString Crypt;
    QString Out;
};
TTransferLines TransferLines(std::string_view s);

// The whole texts of Memo_crypt and Memo_out after the key with code k.
QString CryptAfterKey(const QString& cryptText, std::uint8_t k);
QString OutAfterKey(const QString& outText, std::uint8_t k);

} // namespace MyCryptText
