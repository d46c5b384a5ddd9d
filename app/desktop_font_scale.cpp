#include "app/desktop_font_scale.h"

#include "app/command_line.h"

#include <QFont>
#include <QGuiApplication>
#include <algorithm>
#include <vector>

double ScaleForDesktopFont(double points)
{
    if (!(points > kLargestUsualDesktopPoints))
        return 1;
    return std::min(points / kLargestUsualDesktopPoints, kLargestScale);
}

double DesktopFontPoints(int argc, char** argv)
{
    // The application object takes the toolkit's options out of the
    // arguments it is given: the program's own object needs them still.
    std::vector<char*> arguments(argv, argv + argc);
    arguments.push_back(nullptr);
    int count = argc;
    const QGuiApplication probe(count, arguments.data());
    const QFont font = QGuiApplication::font();
    // A font given in pixels, as on a screen of 96 dots per inch.
    return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
}
