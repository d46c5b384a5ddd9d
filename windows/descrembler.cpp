#include "windows/descrembler.h"

#include "windows/workbench.h"

// Placeholder until the window is built: an empty child window.
TForm_descrembler::TForm_descrembler(TWorkbench& workbench, QWidget* parent)
    : QMdiSubWindow(parent)
    , m_workbench(workbench)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Дескремблер"));
    setWidget(new QWidget);
}

void TForm_descrembler::ReceiveBit(int) { }
