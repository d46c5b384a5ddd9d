#include "net/net_config.h"

#include "common/app_error.h"
#include "common/int_parse.h"
#include "common/namevalue_file.h"
#include "net/lesson_key.h"
#include "net/multicast.h"
#include "net/netlink.h"

#include <QCoreApplication>
#include <string>
#include <utility>

namespace {

const QString kFileName = QStringLiteral("net.cfg"); // in the working directory

// The integer of key; a failure keeps the reader's message and adds which
// key of net.cfg it was.
int IntegerOf(const TNameValueList& list, const char* key)
{
    const std::optional<std::string> value = list.Value(key);
    try {
        return StrToInt(value.value_or(std::string()));
    } catch (const TAppError& error) {
        const QString where = value
            ? QCoreApplication::translate("NetConfig", "В net.cfg ключ %1 не целое число.")
            : QCoreApplication::translate("NetConfig", "В net.cfg нет ключа %1.");
        throw TAppError(error.Message() + QLatin1Char('\n') + where.arg(QLatin1String(key)));
    }
}

} // namespace

void ReadNetSettings(const TNameValueList& list, TNetSettings& settings)
{
    settings.Host = list.Value("Host").value_or(std::string());
    settings.HostPort = IntegerOf(list, "HostPort");
    settings.ServerPort = IntegerOf(list, "ServerPort");
    // A port the socket would take modulo 65536 is refused instead of
    // quietly becoming another; 0 lets the system choose.
    for (const auto& [key, port] :
        { std::pair { "HostPort", settings.HostPort }, std::pair { "ServerPort", settings.ServerPort } })
        if (port < 0 || port > 65535)
            throw TAppError(QCoreApplication::translate(
                "NetConfig", "В net.cfg ключ %1 должен быть от 0 до 65535, а не %2.")
                                .arg(QLatin1String(key))
                                .arg(port));
    settings.MulticastTTL = 1;
    if (list.Value("MulticastTTL")) {
        const int ttl = IntegerOf(list, "MulticastTTL");
        if (ttl < 0 || ttl > 255)
            throw TAppError(QCoreApplication::translate(
                "NetConfig", "В net.cfg ключ MulticastTTL должен быть от 0 до 255, а не %1.")
                                .arg(ttl));
        settings.MulticastTTL = ttl;
    }
    settings.Interface = list.Value("Interface").value_or(std::string());
    settings.Teacher = list.Value("Teacher").value_or(std::string());
    (void)FindInterface(settings.Interface); // a name that fits nothing is refused at once
    settings.SignKey = list.Value("SignKey").value_or(std::string());
    settings.TrustKey = list.Value("TrustKey").value_or(std::string());
    (void)ParseTrustedKeys(settings.TrustKey); // a key that is no key is refused at once
}

void LoadNetSettings(TNetSettings& settings, TNetLink& link)
{
    ReadNetSettings(TNameValueList::Load(kFileName), settings);
    // Signed lessons keep their sequence numbers beside net.cfg, so that a
    // restart takes nothing twice.
    if (!settings.SignKey.empty() || !settings.TrustKey.empty())
        link.SetSequenceFile(QStringLiteral("lesson_sequence.cfg"));
    link.RestartService(settings.ServerPort);
}

// MulticastTTL, Interface, SignKey and TrustKey are not the dialog's: they
// stay in the file as they were, and are never written where they were not.
// Teacher is written only when set.
void SetNetSettings(TNameValueList& list, const TNetSettings& settings)
{
    list.Set("Host", settings.Host);
    list.Set("HostPort", std::to_string(settings.HostPort));
    list.Set("ServerPort", std::to_string(settings.ServerPort));
    if (!settings.Teacher.empty())
        list.Set("Teacher", settings.Teacher);
}

void SaveNetSettings(const TNetSettings& settings, TNetLink& link)
{
    TNameValueList list = TNameValueList::Load(kFileName);
    SetNetSettings(list, settings);
    link.RestartService(settings.ServerPort);
    list.Save(kFileName);
}
