#include "windows/form_setup.h"

#include "windows/accessibility.h"
#include "windows/fixed_font.h"
#include "windows/lamp.h"
#include "windows/start_reg_edit.h"

#include <QLabel>
#include <QLineEdit>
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
            if (QWidget* field = label->buddy(); field && field->accessibleName().isEmpty()) {
                field->setAccessibleName(SpokenText(*label));
                // The start value's line inside its box is read as the box.
                if (auto* box = qobject_cast<TStartRegEdit*>(field))
                    box->Editor()->setAccessibleName(field->accessibleName());
            }
        if (auto* lamp = qobject_cast<TLamp*>(widget); lamp && lamp->accessibleName().isEmpty())
            lamp->setAccessibleName(LampAccessibleName(lamp->objectName()));
    }
}
