#include "lab/log_cipher.h"

#include "common/app_error.h"
#include "lab/shown_bytes.h"
#include "net/received_bits.h"
#include "windows/logOutputScrembler.h"
#include "windows/logchat.h"
#include "windows/memo.h"
#include "windows/workbench.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QStringList>

namespace {

bool IsSentHeading(const QString& line)
{
    return line.endsWith(QCoreApplication::translate("TForm_log_chat", " Отправленно:"));
}

bool IsReceivedHeading(const QString& line)
{
    return line.endsWith(QCoreApplication::translate("TForm_log_chat", " Поступило:"));
}

} // namespace

TLoggedCipher ScremblerOutputLogText(const TWindowRegistry& registry)
{
    if (!registry.Form_LogOutPutScrembler)
        throw TAppError(QCoreApplication::translate(
            "LogCipher", "Откройте «Лог скремблер-выход»: из него берутся шифрованные байты"));
    const QString text = MemoText(registry.Form_LogOutPutScrembler->Memo1);
    if (text.trimmed().isEmpty())
        throw TAppError(
            QCoreApplication::translate("LogCipher", "В «Лог скремблер-выход» пока нет ни одного байта"));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() <= TLogWindow::kMaxLinesBeforeRemoval)
        return { text, false };
    // Past its limit the log may have let go of bytes between its first
    // line and the rest.
    lines.removeFirst();
    return { lines.join(QStringLiteral("\r\n")), true };
}

std::vector<std::string> ChatMessagesOfLog(const QString& logText)
{
    // The box's empty remainder after its final line break is no line.
    QString text = logText;
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    std::vector<std::string> messages;
    // Lines before the first heading belong to no message.
    bool inMessage = false;
    bool received = false;
    // A copy that talks to itself logs each message twice: sent, and at
    // once received back. The second is the same message, taken once.
    bool lastWasSent = false;
    QStringList message;
    const auto finish = [&] {
        if (inMessage) {
            std::string bytes = BytesFromShown(message.join(QLatin1Char('\n')));
            const bool echo = received && lastWasSent && !messages.empty() && messages.back() == bytes;
            if (!echo)
                messages.push_back(std::move(bytes));
            lastWasSent = !received;
        }
        message.clear();
    };
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        const bool sentHeading = IsSentHeading(line);
        if (sentHeading || IsReceivedHeading(line)) {
            finish();
            inMessage = true;
            received = !sentHeading;
        } else if (inMessage) {
            message.append(line);
        }
    }
    finish();
    return messages;
}

std::vector<std::string> ChatLogMessages(const TWindowRegistry& registry)
{
    if (!registry.Form_log_chat)
        throw TAppError(QCoreApplication::translate(
            "LogCipher", "Откройте «Лог-Гибрида»: из него берутся шифртексты чата"));
    std::vector<std::string> messages = ChatMessagesOfLog(MemoText(registry.Form_log_chat->Memo1));
    if (messages.empty())
        throw TAppError(
            QCoreApplication::translate("LogCipher", "В логе гибрида пока нет ни одного сообщения"));
    return messages;
}

TReceivedCipher ReceivedCipherText(const TReceivedBits& received)
{
    const std::string bytes = received.Bytes();
    if (bytes.empty())
        throw TAppError(QCoreApplication::translate("LogCipher",
            "Эта копия ещё не приняла ни одного байта: биты приходят от скремблера на другом конце"));
    QStringList tokens;
    tokens.reserve(qsizetype(bytes.size()));
    for (const char byte : bytes)
        tokens << QStringLiteral("#%1")
                      .arg(unsigned(static_cast<std::uint8_t>(byte)), 2, 16, QLatin1Char('0'))
                      .toUpper();
    return { tokens.join(QLatin1Char(' ')), received.Size(), bytes.size() };
}
