#pragma once

#include "common/app_error.h"

#include <QString>
#include <functional>

// The message of the TAppError that action throws, or "<no error>".
inline QString ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const TAppError& error) {
        return error.Message();
    }
    return QStringLiteral("<no error>");
}
