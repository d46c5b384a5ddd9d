/*
 * Prefers a TAppError's own QString, sparing it the detour through UTF-8.
 */
#include "common/app_error.h"

QString ErrorText(const std::exception& error)
{
    if (const auto* appError = dynamic_cast<const TAppError*>(&error))
        return appError->Message();
    return QString::fromUtf8(error.what());
}
