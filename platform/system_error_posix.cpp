#include "platform/system_error.h"

#include <cerrno>
#include <cstring>

QString SystemErrorText(int error)
{
    // The GNU strerror_r: the text may live in the buffer or elsewhere.
    char buffer[256] = {};
    return QString::fromLocal8Bit(strerror_r(error, buffer, sizeof buffer));
}

QString CLibraryErrorText(int errnoValue)
{
    return SystemErrorText(errnoValue);
}

bool IsNoRoomLeft(int errnoValue)
{
    return errnoValue == ENOSPC || errnoValue == EDQUOT;
}
