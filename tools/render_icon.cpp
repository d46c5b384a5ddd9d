// render_icon SVG FOLDER SIZE...: draws the program's icon as FOLDER/SIZExSIZE.png
// for each size, the PNGs that desktops without an SVG loader show.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

// Parses the SVG once and renders it afresh for each size; the first failed save ends the run with
// status 1, leaving earlier PNGs in place.
int main(int argc, char** argv)
{
    // Must precede the application object, whose constructor picks the platform plugin; no display
    // is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 4) {
        std::fputs("usage: render_icon SVG FOLDER SIZE...\n", stderr);
        return 2;
    }
    QSvgRenderer renderer(arguments[1]);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    for (const QString& size : arguments.mid(3)) {
        // Text that is not a number gives 0, hence a null image, which the save below reports as a
        // failure.
        const int pixels = size.toInt();
        QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        // Both %2 markers take the size as typed: 48 gives 48x48.png.
        const QString path = QStringLiteral("%1/%2x%2.png").arg(arguments[2], size);
        if (!image.save(path)) {
            std::fprintf(stderr, "render_icon: cannot write %s\n", path.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
