#include "windows/circuit_picture.h"

#include <QLabel>
#include <QPixmap>

// The pictures live in a static library; this pulls them in. (The macro
// must stand outside every namespace.)
static void InitCircuitResources()
{
    Q_INIT_RESOURCE(circuits);
}

QLabel* CreateCircuitPicture(const QString& name, QWidget* panel)
{
    InitCircuitResources();
    auto* picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(QPixmap(QStringLiteral(":/circuits/%1.jpg").arg(name)));
    picture->setGeometry(24, 24, 241, 369);
    return picture;
}
