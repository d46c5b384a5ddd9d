#pragma once

#include <QString>

class TLamp;
class TStartRegEdit;

// What assistive technology reads of the workbench's own widgets: a lamp
// is a read-only check box with a name and a lit or unlit state, the start-value
// field a spin box with its value, named by its label.

// The name a lamp is read by, from its object name: JvLED_r3 is
// "Регистр 3", JvLED_i0 "Вход 0", JvLED_sXOR1_In1 "XOR1 вход 1",
// JvLED_sXOR_out "XOR1 выход"; other names are read as they are.
QString LampAccessibleName(const QString& objectName);

// Makes Qt's accessibility ask this file for the lamps' and the start-value
// fields' interfaces; once is enough, more calls do nothing.
void InstallWorkbenchAccessibility();

// Makes label the buddy of field and field's accessible name the label's
// text, as a screen reader reads it: no mnemonic mark, one line.
class QLabel;
class QWidget;
void NameByLabel(QLabel* label, QWidget* field);

// Tells assistive technology that the lamp went on or off.
void NotifyLampChanged(TLamp* lamp);

// Installs the interfaces and tells assistive technology of every change of
// the field's value.
void TrackAccessibility(TStartRegEdit* field);
