#include "net/group_notice.h"

#include "net/host_address.h"
#include "net/sender_check.h"

QString GroupNotice(std::string_view host, int hostPort, int serverPort)
{
    TIPv4 address = 0;
    if (!ParseDottedQuad(host, address) || !IsMulticast(address))
        return {};
    QString notice = QStringLiteral("Групповой адрес: урок для всего класса");
    if ((hostPort & 0xFFFF) != (serverPort & 0xFFFF))
        notice += QStringLiteral("\nПорты различаются: класс не услышит друг друга");
    return notice;
}
