#include "lab/keystream_text.h"

#include "common/app_error.h"

#include <QCoreApplication>

std::vector<std::uint8_t> KeystreamBitsOfText(const QString& text)
{
    std::vector<std::uint8_t> bits;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'0' || c == u'1')
            bits.push_back(c == u'1');
        else if (!c.isSpace())
            throw TAppError(QCoreApplication::translate("KeystreamText",
                "«%1» (знак %2) — не бит: биты гаммы пишутся цифрами 0 и 1")
                                .arg(c)
                                .arg(i + 1));
    }
    return bits;
}
