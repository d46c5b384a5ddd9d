#include "windows/accessibility.h"

#include "windows/lamp.h"
#include "windows/start_reg_edit.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QRegularExpression>

namespace {

constexpr int kMinimumStartValue = 0;
constexpr int kMaximumStartValue = 255;

// A lamp: a read-only check box, checked while lit, with its state also as
// text. Qt's own indicator role reaches AT-SPI as "unknown"; a check box is
// read with its state by every screen reader.
class TLampAccessible final : public QAccessibleWidget {
public:
    explicit TLampAccessible(TLamp* lamp)
        : QAccessibleWidget(lamp, QAccessible::CheckBox)
    {
    }

    QAccessible::State state() const override
    {
        // Starts from the widget's general state, so that flags such as focused, disabled or
        // invisible are kept.
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = Lamp()->Status();
        state.readOnly = true;
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        // The state is also its description, which every reader speaks.
        if (t == QAccessible::Value || t == QAccessible::Description)
            return Lamp()->Status() ? QCoreApplication::translate("Accessibility", "горит")
                                    : QCoreApplication::translate("Accessibility", "не горит");
        return QAccessibleWidget::text(t);
    }

private:
    // The cast holds because the factory creates this interface only for an object whose class
    // name it has matched.
    TLamp* Lamp() const { return static_cast<TLamp*>(widget()); }
};

// The start-value field: a spin box from 0 to 255 in steps of 1, named by
// the label whose buddy it is.
class TStartRegAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TStartRegAccessible(TStartRegEdit* field)
        : QAccessibleWidget(field, QAccessible::SpinBox)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The class has two bases at different addresses, so the pointer must be converted to the
        // value interface before it becomes void*; returning plain this would give callers the
        // wrong base.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Field()->Text();
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return Field()->Value(); }
    void setCurrentValue(const QVariant& value) override { Field()->SetValue(value.toInt()); }
    QVariant maximumValue() const override { return kMaximumStartValue; }
    QVariant minimumValue() const override { return kMinimumStartValue; }
    QVariant minimumStepSize() const override { return 1; }

private:
    TStartRegEdit* Field() const { return static_cast<TStartRegEdit*>(widget()); }
};

QAccessibleInterface* WorkbenchAccessibleFactory(const QString& className, QObject* object)
{
    // Qt asks with the object's own class name first and then with those of its base classes; null
    // means that this factory has no interface for the name.
    if (className == QLatin1String(TLamp::staticMetaObject.className()))
        return new TLampAccessible(static_cast<TLamp*>(object));
    if (className == QLatin1String(TStartRegEdit::staticMetaObject.className()))
        return new TStartRegAccessible(static_cast<TStartRegEdit*>(object));
    return nullptr;
}

} // namespace

QString LampAccessibleName(const QString& objectName)
{
    // The patterns are anchored and take single digits: JvLED_sXOR2_In1 becomes "XOR2 вход 1", but
    // JvLED_r12 matches none of them and is returned unchanged.
    static const QRegularExpression cell(QStringLiteral("^JvLED_([ri])(\\d)$"));
    static const QRegularExpression gateInput(QStringLiteral("^JvLED_sXOR([12])_In([12])$"));
    static const QRegularExpression gateOutput(QStringLiteral("^JvLED_sXOR([12]?)_out$"));
    if (const QRegularExpressionMatch m = cell.match(objectName); m.hasMatch())
        return (m.captured(1) == QLatin1String("r") ? QCoreApplication::translate("Accessibility", "Регистр ")
                                                    : QCoreApplication::translate("Accessibility", "Вход "))
            + m.captured(2);
    if (const QRegularExpressionMatch m = gateInput.match(objectName); m.hasMatch())
        return QCoreApplication::translate("Accessibility", "XOR%1 вход %2")
            .arg(m.captured(1), m.captured(2));
    // The output of XOR1 is named without its number.
    if (const QRegularExpressionMatch m = gateOutput.match(objectName); m.hasMatch())
        return QCoreApplication::translate("Accessibility", "XOR%1 выход")
            .arg(m.captured(1).isEmpty() ? QStringLiteral("1") : m.captured(1));
    return objectName;
}

void NameByLabel(QLabel* label, QWidget* field)
{
    label->setBuddy(field);
    QString name = label->text();
    // Removes each "&" that no other "&" follows: "&Start" becomes "Start", and "A && B" loses the
    // second mark only and becomes "A & B".
    name.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    field->setAccessibleName(name.simplified());
}

void InstallWorkbenchAccessibility()
{
    // The initialiser of a local static runs on the first call only, so the factory is registered
    // once.
    static const bool installed = [] {
        QAccessible::installFactory(WorkbenchAccessibleFactory);
        return true;
    }();
    (void)installed;
}

void NotifyLampChanged(TLamp* lamp)
{
    if (!QAccessible::isActive())
        return;
    // The state in this event says which flags changed, not their new values, so checked is true
    // for a lamp going off as well. The listener then reads the new value from
    // TLampAccessible::state().
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(lamp, changed);
    QAccessible::updateAccessibility(&event);
}

void TrackAccessibility(TStartRegEdit* field)
{
    InstallWorkbenchAccessibility();
    // With field as the context the connection ends when the field is destroyed. Each call adds
    // another connection, so a field should be tracked once, or its changes are announced
    // repeatedly. Activity is tested at each change, which serves a screen reader started later.
    QObject::connect(field, &TStartRegEdit::Changed, field, [field](int value) {
        if (!QAccessible::isActive())
            return;
        QAccessibleValueChangeEvent event(field, value);
        QAccessible::updateAccessibility(&event);
    });
}
