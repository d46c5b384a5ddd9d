#pragma once

#include "net/net_settings.h"

#include "ui_net.h"

#include <QDialog>


// The network settings dialog "Установка сети": the peer's host and port
// and this copy's service port. "Вход" closes it with OK, "Отмена", Esc
// and the close box with Cancel; there is no default button, so Enter
// confirms nothing.
class TForm_net final : public QDialog, public Ui::TForm_net {
    Q_OBJECT

public:
    explicit TForm_net(QWidget* parent = nullptr);

    void ShowSettings(const TNetSettings& settings);
    // The entered values: Host exactly as typed, the ports as the fields
    // read them.
    void TakeSettings(TNetSettings& settings) const;


private:
    void ShowGroupNotice();
    int GroupNoticeHeight() const;
};

// Shows the dialog "Установка сети"; when confirmed, stores its values.
void EditNetSettings(TNetSettings& settings);
