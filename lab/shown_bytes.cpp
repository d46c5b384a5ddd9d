#include "lab/shown_bytes.h"

#include "common/text_box.h"
#include "common/win1251.h"

namespace {

constexpr char16_t kFirstPicture = 0x2400;
constexpr char16_t kDeletePicture = 0x2421;

} // namespace

QString ShownBytes(std::string_view bytes)
{
    QString shown = TextBox::ShowControlCharacters(FromWin1251(bytes));
    shown.replace(QLatin1Char('\r'), QChar(char16_t(kFirstPicture + u'\r')));
    shown.replace(QLatin1Char('\n'), QChar(char16_t(kFirstPicture + u'\n')));
    return shown;
}

std::string BytesFromShown(const QString& line)
{
    QString text = line;
    for (QChar& c : text) {
        const char16_t code = c.unicode();
        if (code >= kFirstPicture && code < kFirstPicture + 0x20)
            c = QChar(char16_t(code - kFirstPicture));
        else if (code == kDeletePicture)
            c = QChar(char16_t(0x7F));
    }
    return ToWin1251(text);
}
