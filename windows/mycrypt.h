#pragma once

#include <QMdiSubWindow>

struct TWorkbench;

// Shows the substitution cipher at work on typed text.
class TForm_mycrypt final : public QMdiSubWindow {
    Q_OBJECT

public:
    explicit TForm_mycrypt(TWorkbench& workbench, QWidget* parent = nullptr);

private:
    TWorkbench& m_workbench;
};
