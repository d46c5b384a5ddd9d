#pragma once

#include "net/datagram_receivers.h"
#include <QMdiSubWindow>

struct TWorkbench;

// Sends lines encrypted with the substitution cipher; shows those received.
class TForm_chat final : public QMdiSubWindow, public TChatReceiver {
    Q_OBJECT

public:
    explicit TForm_chat(TWorkbench& workbench, QWidget* parent = nullptr);

    void ReceiveChat(std::string_view message) override;

private:
    TWorkbench& m_workbench;
};
