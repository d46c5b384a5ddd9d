#pragma once

#include "net/datagram_receivers.h"
#include <QMdiSubWindow>

struct TWorkbench;

// Descrambles the received bits and shows the recovered text.
class TForm_descrembler final : public QMdiSubWindow, public TBitReceiver {
    Q_OBJECT

public:
    explicit TForm_descrembler(TWorkbench& workbench, QWidget* parent = nullptr);

    void ReceiveBit(int value) override;

private:
    TWorkbench& m_workbench;
};
