#pragma once

#include "core/key_search.h"
#include "ui_scrembler_attack_tab.h"

#include <QWidget>
#include <string>
#include <vector>

class TReceivedBits;
struct TWindowRegistry;

// Breaking the scrambler: its cipher bytes in hexadecimal, an optional
// piece of known plain text, and "Найти ключ", which derives the start
// value from the known text step by step or, without one, tries all 256
// start values and lists the ten best groups. The cipher comes typed, from
// the open output log of this copy's scrambler or from the bits this copy
// received.
class TScremblerAttackTab final : public QWidget, public Ui::TScremblerAttackTab {
    Q_OBJECT

public:
    TScremblerAttackTab(
        const TWindowRegistry& registry, const TReceivedBits& received, QWidget* parent = nullptr);

    void Button_from_logClick();
    void Button_from_receivedClick();
    void Button_findClick();
    // The cipher bytes of the field; a bad token is selected and reported.
    std::string CipherBytes();

private:
    void SearchAllKeys(const std::string& cipher);
    void DeriveKnownPlain(const std::string& cipher);
    void ShowGroup(int row);

    const TWindowRegistry& m_registry;
    const TReceivedBits& m_received;
    std::vector<TKeyGroup> m_best;
};
