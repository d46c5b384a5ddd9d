// Saving the settings dialog's values into any net.cfg: read back, the file
// gives the values saved, and the lines that are not the dialog's stay.
#include "common/app_error.h"
#include "common/namevalue_file.h"
#include "net/net_config.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// A value typed into one of the dialog's one-line edits.
std::string TypedValue(std::string_view bytes)
{
    std::string value(bytes);
    // A line break or a zero byte would end the entry early in the file. Each becomes one space,
    // so the length stays: "a\r\nb" turns into "a", two spaces, "b".
    for (char& c : value) {
        if (c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    }
    return value;
}

// Takes two bytes off the front of the caller's view, high byte first: 0x1F 0x90 gives 8080, and
// the result is always 0 to 65535. With fewer than two bytes left it gives 0 and leaves the view
// as it was.
int Port(std::string_view& rest)
{
    if (rest.size() < 2)
        return 0;
    const int port = static_cast<std::uint8_t>(rest[0]) << 8 | static_cast<std::uint8_t>(rest[1]);
    rest.remove_prefix(2);
    return port;
}

} // namespace

// The input: two ports, the lengths of Host and Teacher, their bytes, then
// net.cfg as it was.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_net_settings_save";
    static char* argv[] = { name, nullptr };
    static QCoreApplication app(argc, argv);
    // The folder and path are shared by all inputs of the process, so each run must truncate the
    // file before writing its own.
    static QTemporaryDir directory;
    static const QString path = directory.filePath(QStringLiteral("net.cfg"));

    std::string_view rest(reinterpret_cast<const char*>(data), size);
    TNetSettings settings;
    settings.HostPort = Port(rest);
    settings.ServerPort = Port(rest);
    if (rest.size() < 2)
        return 0;
    // The check above keeps size() - 2 from wrapping. Host gets at most 31 bytes and Teacher at
    // most 15, each also limited to what is left: a length byte of 40 asks for 40 % 32 = 8.
    const std::size_t hostLength
        = std::min<std::size_t>(static_cast<std::uint8_t>(rest[0]) % 32, rest.size() - 2);
    const std::size_t teacherLength
        = std::min<std::size_t>(static_cast<std::uint8_t>(rest[1]) % 16, rest.size() - 2 - hostLength);
    settings.Host = TypedValue(rest.substr(2, hostLength));
    settings.Teacher = TypedValue(rest.substr(2 + hostLength, teacherLength));
    const std::string_view before = rest.substr(2 + hostLength + teacherLength);
    {
        // The block closes the file, which flushes it, before Load opens the same path.
        QFile file(path);
        Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && file.write(before.data(), static_cast<qint64>(before.size()))
                == static_cast<qint64>(before.size()));
    }

    // Kept unchanged as the reference for the entries that saving must leave alone.
    const TNameValueList old = TNameValueList::Load(path);
    TNameValueList list = old;
    SetNetSettings(list, settings);
    list.Save(path);

    const TNameValueList back = TNameValueList::Load(path);
    // An empty Host may be read back as an empty entry or as none at all.
    Check(back.Value("Host").value_or(std::string()) == settings.Host);
    Check(back.Value("HostPort") == std::to_string(settings.HostPort));
    Check(back.Value("ServerPort") == std::to_string(settings.ServerPort));
    // An empty Teacher must not touch the entry: whatever the file held before, or its absence,
    // has to remain.
    if (!settings.Teacher.empty())
        Check(back.Value("Teacher") == settings.Teacher);
    else
        Check(back.Value("Teacher") == old.Value("Teacher"));
    for (const char* key : { "MulticastTTL", "Interface", "SignKey", "TrustKey" })
        Check(back.Value(key) == old.Value(key));

    TNetSettings read;
    // The entries kept from the old file are arbitrary bytes, so reading may still be refused,
    // provided there is a message. The saved values were already compared as text above.
    try {
        ReadNetSettings(back, read);
        Check(read.Host == settings.Host && read.HostPort == settings.HostPort
            && read.ServerPort == settings.ServerPort);
    } catch (const TAppError& error) {
        Check(!error.Message().isEmpty());
    }
    return 0;
}
