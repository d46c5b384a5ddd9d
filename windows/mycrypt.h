#pragma once

#include "ui_mycrypt.h"

#include <QMdiSubWindow>
#include <cstdint>

struct TWorkbench;

// Shows the substitution cipher at work on typed text: what the user
// typed, its encryption and the decryption of that, key by key while the
// user types into Memo_input and line by line on "Передача".
class TForm_mycrypt final : public QMdiSubWindow, public Ui::TForm_mycrypt {
    Q_OBJECT

public:
    // Needs nothing of the workbench: no network, no logs.
    explicit TForm_mycrypt(TWorkbench& workbench, QWidget* parent = nullptr);

    void Button1Click();
    void Button2Click();
    // Mirrors the key with code k into Memo_crypt and Memo_out; runs
    // before Memo_input handles the key.
    void Memo_inputKeyPress(std::uint8_t k);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:

    bool m_shownBefore = false;
};
