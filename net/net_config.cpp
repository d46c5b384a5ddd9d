#include "net/net_config.h"

#include "common/int_parse.h"
#include "common/namevalue_file.h"
#include "net/net.h"
#include "net/netlink.h"

#include <string>

namespace {

const QString kFileName = QStringLiteral("net.cfg"); // in the working directory

} // namespace

void LoadNetSettings(TNetSettings& settings, TNetLink& link)
{
    const TNameValueList list = TNameValueList::Load(kFileName);
    settings.Host = list.Value("Host").value_or(std::string());
    settings.HostPort = StrToInt(list.Value("HostPort").value_or(std::string()));
    settings.ServerPort = StrToInt(list.Value("ServerPort").value_or(std::string()));
    link.RestartService(settings.ServerPort);
}

void EditNetSettings(TNetSettings& settings)
{
    TForm_net Form_net;
    Form_net.ShowSettings(settings);
    if (Form_net.exec() == QDialog::Accepted)
        Form_net.TakeSettings(settings);
}

void SaveNetSettings(const TNetSettings& settings, TNetLink& link)
{
    TNameValueList list = TNameValueList::Load(kFileName);
    list.Set("Host", settings.Host);
    list.Set("HostPort", std::to_string(settings.HostPort));
    list.Set("ServerPort", std::to_string(settings.ServerPort));
    link.RestartService(settings.ServerPort);
    list.Save(kFileName);
}
