#include "common/app_error.h"
#include "common/namevalue_file.h"
#include "net/group_notice.h"
#include "net/host_address.h"
#include "net/net_config.h"
#include "net/sender_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The file: the input as it stands when its first byte is even; otherwise
// the keys one to a line, their values the input's parts between '|', so
// that every reader is reached at once.
QByteArray FileBytes(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (size == 0 || data[0] % 2 == 0)
        return input;
    const QList<QByteArray> parts = input.mid(1).split('|');
    static const char* const keys[] = { "Host", "HostPort", "ServerPort", "MulticastTTL", "Interface" };
    QByteArray file;
    for (qsizetype i = 0; i < parts.size() && i < 5; ++i)
        file += QByteArray(keys[i]) + '=' + parts[i] + "\r\n";
    return file;
}

} // namespace

// net.cfg as any bytes: reading it either takes the settings or fails with
// a message, never anything else; a Host that stands for an address
// without a lookup stands for the same one each time, and only a group has
// the lesson's notice.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_net_settings";
    static char* argv[] = { name, nullptr };
    static QCoreApplication app(argc, argv);
    static QTemporaryDir directory;
    static const QString path = directory.filePath(QStringLiteral("net.cfg"));

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(FileBytes(data, size));
    file.close();

    TNetSettings settings;
    try {
        ReadNetSettings(TNameValueList::Load(path), settings);
        if (settings.MulticastTTL < 0 || settings.MulticastTTL > 255)
            std::abort();
    } catch (const TAppError& error) {
        if (error.Message().isEmpty())
            std::abort();
    }
    const std::optional<TIPv4> address = HostLiteral(settings.Host);
    if (address != HostLiteral(settings.Host))
        std::abort();
    const bool group = address && IsMulticast(*address);
    const QString notice = GroupNotice(settings.Host, settings.HostPort, settings.ServerPort);
    TIPv4 quad = 0;
    if (notice.isEmpty() == (ParseDottedQuad(settings.Host, quad) && IsMulticast(quad)))
        std::abort();
    if (group && notice.isEmpty())
        std::abort();
    return 0;
}
