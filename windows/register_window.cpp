/*
 * Supplies the building blocks of two register windows: frame, circuit panel, lamps, start-value
 * box and reset button. The widgets are placed by fixed coordinates and owned by the parent passed
 * in, so the caller makes the panel first, then puts lamps and the button on it. ShowRegisterLamps
 * later copies a register value onto the finished lamps.
 */
#include "windows/register_window.h"

#include "windows/accessibility.h"
#include "windows/circuit_picture.h"
#include "windows/lamp.h"
#include "windows/start_reg_edit.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

// Both windows' client areas are this wide.
constexpr int kRegisterWindowWidth = 297;
// Holds the field, which ends at 16 + 21 = 37, and leaves 9 pixels below it.
constexpr int kStartRegBoxHeight = 46;

} // namespace

void SetUpRegisterWindow(QMdiSubWindow& window, const QString& title)
{
    window.setAttribute(Qt::WA_DeleteOnClose);
    window.setWindowTitle(title);
    window.setWindowFlags(
        Qt::SubWindow | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The window follows its layout's size hint, so its size is decided by the client widget.
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TCircuitPanel CreateCircuitPanel(QWidget* client, const QString& picture, int top, int height)
{
    auto* panel = new QWidget(client);
    panel->setObjectName(QStringLiteral("Panel1"));
    // Opaque, so that repainting a lamp stops here instead of redrawing the frame.
    panel->setAutoFillBackground(true);
    panel->setGeometry(0, top, kRegisterWindowWidth, height);
    return { panel, CreateCircuitPicture(picture, panel) };
}

// Later children stack above earlier ones, so a lamp made after the panel's picture is drawn over
// it.
TLamp* CreateLamp(QWidget* panel, const QString& name, int x, int y)
{
    auto* lamp = new TLamp(panel);
    lamp->setObjectName(name);
    lamp->setAccessibleName(LampAccessibleName(name));
    lamp->move(x, y);
    return lamp;
}

TStartRegEdit* CreateStartRegBox(QWidget* client)
{
    auto* settings
        = new QGroupBox(QCoreApplication::translate("TRegisterWindow", " Начальные установки "), client);
    // The client's height is read once, so it must be final before this call: a height of 300 puts
    // the box at 254, and later resizing does not move it.
    settings->setGeometry(0, client->height() - kStartRegBoxHeight, kRegisterWindowWidth, kStartRegBoxHeight);
    auto* startLabel
        = new QLabel(QCoreApplication::translate("TRegisterWindow", "Начальное значение регистра"), settings);
    startLabel->move(8, 16 + 3);
    auto* field = new TStartRegEdit(settings);
    field->setObjectName(QStringLiteral("JvSpinEdit_Start_Reg"));
    field->setGeometry(168, 16, 97, 21);
    // Assistive technology reads the field by its label.
    startLabel->setBuddy(field);
    return field;
}

QPushButton* CreateResetRegButton(QWidget* panel)
{
    auto* button = new QPushButton(QCoreApplication::translate("TRegisterWindow", "Сбросить регистр"), panel);
    button->setObjectName(QStringLiteral("Button_reset_reg"));
    // Spans x from 165 to 293, leaving 4 pixels at the right edge.
    button->setGeometry(kRegisterWindowWidth - 132, 1, 128, 22);
    return button;
}

void ShowRegisterLamps(const std::array<TLamp*, 8>& lamps, std::uint8_t reg)
{
    // Bit 0 is the lowest: reg = 5 lights lamps 0 and 2. All eight pointers must be set.
    for (int i = 0; i < 8; ++i)
        lamps[i]->SetStatus(Bit(reg, i));
}
