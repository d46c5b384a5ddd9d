#include "lab/cryptanalysis.h"

#include "lab/chat_attack_tab.h"
#include "lab/complexity_tab.h"
#include "lab/scrembler_attack_tab.h"
#include "lab/shrinking_content.h"
#include "net/netlink.h"
#include "windows/workbench.h"

#include <QTabWidget>

TForm_cryptanalysis::TForm_cryptanalysis(TWorkbench& workbench, QWidget* parent)
    : QMdiSubWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_cryptanalysis"));
    setWindowTitle(tr("Криптоанализ"));
    PageControl1 = new QTabWidget;
    PageControl1->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    TabSheet_scrembler = new TScremblerAttackTab(workbench.Registry, workbench.Link.BitStage().Received());
    TabSheet_chat = new TChatAttackTab(workbench.Registry);
    PageControl1->addTab(TabSheet_scrembler, tr("Скремблер"));
    PageControl1->addTab(TabSheet_chat, tr("Гибрид"));
    TabSheet_complexity = new TComplexityTab(*TabSheet_scrembler);
    PageControl1->addTab(TabSheet_complexity, tr("Сложность"));
    SetShrinkingContent(*this, PageControl1);
}
