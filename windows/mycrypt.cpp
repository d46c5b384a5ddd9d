#include "windows/mycrypt.h"

#include "windows/workbench.h"

// Placeholder until the window is built: an empty child window.
TForm_mycrypt::TForm_mycrypt(TWorkbench& workbench, QWidget* parent)
    : QMdiSubWindow(parent)
    , m_workbench(workbench)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Мой вид шифрации: перестановка битов с хешированием"));
    setWidget(new QWidget);
}
