#include "app/app_icon.h"

#include "windows/streamlab_icon.h"

#include <QApplication>
#include <QPixmap>

QIcon StreamlabIcon()
{
    QIcon icon;
    for (const int size : { 16, 24, 32, 48, 64, 128 }) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        DrawStreamlabIcon(pixmap);
        icon.addPixmap(pixmap);
    }
    return icon;
}

void InstallApplicationIcon()
{
    QApplication::setWindowIcon(StreamlabIcon());
}
