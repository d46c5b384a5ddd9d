/*
 * Answers with an empty text unless the host is a dotted quad in the multicast range; a name, even
 * "localhost", gets none.
 */
#include "net/group_notice.h"

#include "net/host_address.h"
#include "net/sender_check.h"
#include <QCoreApplication>

QString GroupNotice(std::string_view host, int hostPort, int serverPort)
{
    TIPv4 address = 0;
    if (!ParseDottedQuad(host, address) || !IsMulticast(address))
        return {};
    QString notice = QCoreApplication::translate("GroupNotice", "Групповой адрес: урок для всего класса");
    // Ports are compared by their low 16 bits: 65537 matches 1.
    if ((hostPort & 0xFFFF) != (serverPort & 0xFFFF))
        notice
            += QCoreApplication::translate("GroupNotice", "\nПорты различаются: класс не услышит друг друга");
    return notice;
}
