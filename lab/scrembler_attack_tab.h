#pragma once

#include "core/key_search.h"

#include <QWidget>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TKeystreamStrip;
struct TWindowRegistry;

// Breaking the scrambler: its cipher bytes in hexadecimal, an optional
// piece of known plain text, and "Найти ключ", which derives the start
// value from the known text step by step or, without one, tries all 256
// start values and lists the ten best groups.
class TScremblerAttackTab final : public QWidget {
    Q_OBJECT

public:
    explicit TScremblerAttackTab(const TWindowRegistry& registry, QWidget* parent = nullptr);

    void Button_from_logClick();
    void Button_findClick();
    // The cipher bytes of the field; a bad token is selected and reported.
    std::string CipherBytes();

    QPlainTextEdit* Memo_cipher = nullptr;
    QPushButton* Button_from_log = nullptr;
    QLineEdit* Edit_known = nullptr;
    QSpinBox* SpinEdit_offset = nullptr;
    QPushButton* Button_find = nullptr;
    QLabel* Label_result = nullptr;
    QTableWidget* Table_keys = nullptr;
    QTableWidget* Table_steps = nullptr;
    TKeystreamStrip* Strip = nullptr;
    QPlainTextEdit* Memo_plain = nullptr;

private:
    void CreateControls();
    void SearchAllKeys(const std::string& cipher);
    void DeriveKnownPlain(const std::string& cipher);
    void ShowGroup(int row);

    const TWindowRegistry& m_registry;
    std::vector<TKeyGroup> m_best;
};
