#include "net/socket_error.h"

#include "platform/system_error.h"

TAppError SocketError(int number, const QString& text)
{
    return TAppError(QStringLiteral("Socket error #%1\n%2").arg(QString::number(number), text));
}

TAppError SystemSocketError(int err)
{
    return SocketError(err, SystemErrorText(err));
}
