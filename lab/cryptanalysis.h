#pragma once

#include <QMdiSubWindow>

class QTabWidget;
class TComplexityTab;
class TChatAttackTab;
class TScremblerAttackTab;
struct TWorkbench;

// The cryptanalysis lab: the class's own traffic broken step by step, the
// scrambler on one tab, the chat's substitution on another, and the
// linear complexity of the scrambler's keystream on a third. It reads
// the open log windows through the registry and the bits this copy
// received, and sends nothing. Its tabs are of their own classes, each
// with a form, so the window itself builds no more than the tab widget.
class TForm_cryptanalysis final : public QMdiSubWindow {
    Q_OBJECT

public:
    explicit TForm_cryptanalysis(TWorkbench& workbench, QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    TScremblerAttackTab* TabSheet_scrembler = nullptr;
    TChatAttackTab* TabSheet_chat = nullptr;
    TComplexityTab* TabSheet_complexity = nullptr;
};
