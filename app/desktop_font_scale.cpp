#include "app/desktop_font_scale.h"

#include "app/command_line.h"

#include <QFont>
#include <QGuiApplication>
#include <algorithm>

double ScaleForDesktopFont(double points)
{
    if (!(points > kLargestUsualDesktopPoints))
        return 1;
    return std::min(points / kLargestUsualDesktopPoints, kLargestScale);
}

double DesktopFontPoints()
{
    const QFont font = QGuiApplication::font();
    // A font given in pixels, as on a screen of 96 dots per inch.
    return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
}
