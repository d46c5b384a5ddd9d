#pragma once

#include "net/net_settings.h"

#include <QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TSpinEdit;

// The network settings dialog "Установка сети": the peer's host and port
// and this copy's service port. "Вход" closes it with OK, "Отмена", Esc
// and the close box with Cancel; there is no default button, so Enter
// confirms nothing.
class TForm_net final : public QDialog {
    Q_OBJECT

public:
    explicit TForm_net(QWidget* parent = nullptr);

    void ShowSettings(const TNetSettings& settings);
    // The entered values: Host exactly as typed, the ports as the fields
    // read them.
    void TakeSettings(TNetSettings& settings) const;

    QFrame* Panel1;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLineEdit* Edit1;
    QLabel* Label2;
    TSpinEdit* JvSpinEdit1;
    QGroupBox* GroupBox2;
    QLabel* Label3;
    TSpinEdit* JvSpinEdit2;
    QWidget* Panel3;
    QPushButton* Button2;
    QPushButton* Button1;
    // Under the fields, shown only while Host is a multicast group.
    QLabel* Label_group;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();
    void ShowGroupNotice();
    int GroupNoticeHeight() const;
};

// Shows the dialog "Установка сети"; when confirmed, stores its values.
void EditNetSettings(TNetSettings& settings);
