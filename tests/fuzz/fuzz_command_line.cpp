// The command line of any words (the input split at its zero bytes): it is
// either taken or refused with a message and the usage, never both, and a
// start that goes on names no output.
#include "app/command_line.h"

#include <QStringList>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QStringList arguments { QStringLiteral("streamlab") };
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QByteArray& word : bytes.split('\0'))
        arguments << QString::fromLocal8Bit(word);
    const TCommandLine command = ParseCommandLine(arguments);
    if (!command.exitStatus && (!command.output.isEmpty() || !command.error.isEmpty()))
        std::abort();
    if (command.exitStatus == kUsageExitStatus && (command.error.isEmpty() || !command.output.isEmpty()))
        std::abort();
    if (command.exitStatus == 0 && command.output.isEmpty())
        std::abort();
    if (!command.newKeyFile.isEmpty() && command.userFolder)
        std::abort();
    return 0;
}
