#include "windows/chat.h"

#include "windows/workbench.h"

// Placeholder until the window is built: an empty child window.
TForm_chat::TForm_chat(TWorkbench& workbench, QWidget* parent)
    : QMdiSubWindow(parent)
    , m_workbench(workbench)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Гибрид"));
    setWidget(new QWidget);
}

void TForm_chat::ReceiveChat(std::string_view) { }
