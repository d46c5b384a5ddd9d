#pragma once

#include <QMdiSubWindow>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
struct TWorkbench;

// Shows the substitution cipher at work on typed text: what the user
// typed, its encryption and the decryption of that, key by key while the
// user types into Memo_input and line by line on "Передача".
class TForm_mycrypt final : public QMdiSubWindow {
    Q_OBJECT

public:
    // Needs nothing of the workbench: no network, no logs.
    explicit TForm_mycrypt(TWorkbench& workbench, QWidget* parent = nullptr);

    void Button1Click();
    void Button2Click();
    // Mirrors the key with code k into Memo_crypt and Memo_out; runs
    // before Memo_input handles the key.
    void Memo_inputKeyPress(std::uint8_t k);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPlainTextEdit* Memo_input = nullptr;
    QPlainTextEdit* Memo_crypt = nullptr;
    QPlainTextEdit* Memo_out = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit_input = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();

    bool m_shownBefore = false;
};
