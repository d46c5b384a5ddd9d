#include "platform/system_error.h"

#include <cerrno>
#include <cstring>
#include <windows.h>

QString SystemErrorText(int error)
{
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0)
        return QStringLiteral("Error %1").arg(error);
    // The system's texts end with a line break.
    const QString result = QString::fromWCharArray(text, static_cast<qsizetype>(length)).trimmed();
    ::LocalFree(text);
    return result;
}

QString CLibraryErrorText(int errnoValue)
{
    return QString::fromLocal8Bit(std::strerror(errnoValue));
}

bool IsNoRoomLeft(int errnoValue)
{
    return errnoValue == ENOSPC;
}
