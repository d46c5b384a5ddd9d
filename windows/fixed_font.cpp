/*
 * Pins the current font of root and then of its descendants by rebuilding it from its parts, which
 * marks family and size as explicitly set.
 */
#include "windows/fixed_font.h"

#include <QWidget>

void KeepLayoutFont(QWidget* root)
{
    const auto keep = [](QWidget* widget) {
        const QFont shown = widget->font();
        QFont own(shown.family(), shown.pointSize(), shown.weight(), shown.italic());
        widget->setFont(own);
    };
    keep(root);
    for (QWidget* widget : root->findChildren<QWidget*>())
        keep(widget);
}
