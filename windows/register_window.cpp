#include "windows/register_window.h"

#include "windows/circuit_picture.h"
#include "windows/lamp.h"

#include <QLayout>
#include <QMdiSubWindow>

void SetUpRegisterWindow(QMdiSubWindow& window, const QString& title)
{
    window.setAttribute(Qt::WA_DeleteOnClose);
    window.setWindowTitle(title);
    window.setWindowFlags(
        Qt::SubWindow | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The window follows its layout's size hint, so its size is decided by the client widget.
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TCircuitPicture* AddCircuitPicture(QWidget& panel, const QString& picture)
{
    TCircuitPicture* shown = CreateCircuitPicture(picture, &panel);
    shown->lower();
    return shown;
}

void ShowRegisterLamps(const std::array<TLamp*, 8>& lamps, std::uint8_t reg)
{
    // Bit 0 is the lowest: reg = 5 lights lamps 0 and 2. All eight pointers must be set.
    for (int i = 0; i < 8; ++i)
        lamps[i]->SetStatus(Bit(reg, i));
}
