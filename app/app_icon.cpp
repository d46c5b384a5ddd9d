#include "app/app_icon.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The icon lives in a static library; this pulls it in. (The macro must
// stand outside every namespace.)
static void InitIconResources()
{
    Q_INIT_RESOURCE(icon);
}

QIcon StreamlabIcon()
{
    InitIconResources();
    QSvgRenderer renderer(QStringLiteral(":/icons/streamlab.svg"));
    QIcon icon;
    if (!renderer.isValid())
        return icon;
    for (const int size : { 16, 24, 32, 48, 64, 128 }) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void InstallApplicationIcon()
{
    QApplication::setWindowIcon(StreamlabIcon());
}
