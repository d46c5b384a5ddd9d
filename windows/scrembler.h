#pragma once

#include <QMdiSubWindow>

struct TWorkbench;

// Where a user scrambles characters bit by bit and sends each cipher bit.
class TForm_scrembler final : public QMdiSubWindow {
    Q_OBJECT

public:
    explicit TForm_scrembler(TWorkbench& workbench, QWidget* parent = nullptr);

private:
    TWorkbench& m_workbench;
};
