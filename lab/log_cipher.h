#pragma once

#include <QString>
#include <string>
#include <vector>

class TReceivedBits;
struct TWindowRegistry;

// What the cryptanalysis lab takes from the open log windows and from the
// bits this copy received.

// The byte lines of the open scrambler output log ("#21" and so on) that
// follow one another. A log past its line limit keeps its first line apart
// from the latest ones; then only the latest are taken, and TailOnly says
// so. Throws TAppError when that log is not open or empty.
struct TLoggedCipher {
    QString Text;
    bool TailOnly = false;
};
TLoggedCipher ScremblerOutputLogText(const TWindowRegistry& registry);

// The cipher texts of the open chat log, sent and received, oldest first.
// Throws TAppError when that log is not open or holds no message.
std::vector<std::string> ChatLogMessages(const TWindowRegistry& registry);

// The cipher texts among the lines of a chat log: the lines after each
// "... Отправленно:" or "... Поступило:" line up to the next such line
// (a line break inside a message was shown as one and is read as LF).
std::vector<std::string> ChatMessagesOfLog(const QString& logText);

// The bits this copy received as cipher bytes in the log's notation
// ("#21 #6A"), eight to a byte from the first bit kept. Throws TAppError
// while not one whole byte has arrived.
struct TReceivedCipher {
    QString Text;
    std::size_t Bits = 0;
    std::size_t Bytes = 0;
};
TReceivedCipher ReceivedCipherText(const TReceivedBits& received);
