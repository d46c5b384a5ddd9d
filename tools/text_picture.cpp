// text_picture FILE.png: draws the UTF-8 text of standard input as a
// terminal would show it (light text on dark, monospace), for pictures of
// command-line output in the guide.
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: text_picture FILE.png < text\n", stderr);
        return 2;
    }
    QTextStream in(stdin);
    const QStringList lines = in.readAll().split(u'\n');
    QFont font(QStringLiteral("DejaVu Sans Mono"), 11);
    const QFontMetrics metrics(font);
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const int margin = 12;
    QImage image(
        width + 2 * margin, int(lines.size()) * metrics.lineSpacing() + 2 * margin, QImage::Format_RGB32);
    image.fill(QColor(30, 30, 30));
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(225, 225, 225));
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(margin, margin + metrics.ascent() + i * metrics.lineSpacing(), lines[i]);
    painter.end();
    return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
