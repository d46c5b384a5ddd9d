#include "windows/form_setup.h"

#include "windows/accessibility.h"
#include "windows/fixed_font.h"
#include "windows/lamp.h"

#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

namespace {

// A label's text as a screen reader says it: no mnemonic mark, one line.
QString SpokenText(const QLabel& label)
{
    QString text = label.text();
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text.simplified();
}

} // namespace

void SetUpForm(QWidget& root)
{
    KeepLayoutFont(&root);
    const QList<QWidget*> widgets = root.findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (widget->property("fitsText").toBool())
            widget->adjustSize();
        if (const auto* label = qobject_cast<QLabel*>(widget))
            if (QWidget* field = label->buddy(); field && field->accessibleName().isEmpty())
                field->setAccessibleName(SpokenText(*label));
        if (auto* lamp = qobject_cast<TLamp*>(widget); lamp && lamp->accessibleName().isEmpty())
            lamp->setAccessibleName(LampAccessibleName(lamp->objectName()));
    }
}
