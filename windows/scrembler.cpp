#include "windows/scrembler.h"

#include "windows/workbench.h"

// Placeholder until the window is built: an empty child window.
TForm_scrembler::TForm_scrembler(TWorkbench& workbench, QWidget* parent)
    : QMdiSubWindow(parent)
    , m_workbench(workbench)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Скремблер"));
    setWidget(new QWidget);
}
