// render_icon FOLDER SIZE...: draws the program's icon as FOLDER/SIZExSIZE.png
// for each size, the PNGs of the desktop's icon theme.
#include "windows/streamlab_icon.h"

#include <QGuiApplication>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 3) {
        std::fputs("usage: render_icon FOLDER SIZE...\n", stderr);
        return 2;
    }
    for (const QString& size : arguments.mid(2)) {
        const int pixels = size.toInt();
        QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        DrawStreamlabIcon(image);
        const QString path = QStringLiteral("%1/%2x%2.png").arg(arguments[1], size);
        if (!image.save(path)) {
            std::fprintf(stderr, "render_icon: cannot write %s\n", path.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
