#pragma once

#include "core/frequency_attack.h"
#include "ui_chat_attack_tab.h"

#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

struct TWindowRegistry;

// Breaking the chat's substitution: its cipher texts, one message per
// line, the histogram of their bytes beside the letter frequencies of
// the language they are written in (Russian or English, whichever reads
// better), the proposal by frequency read at once, pairs the student
// corrects, and the program's real table on "Показать ответ".
class TChatAttackTab final : public QWidget, public Ui::TChatAttackTab {
    Q_OBJECT

public:
    explicit TChatAttackTab(const TWindowRegistry& registry, QWidget* parent = nullptr);

    void Button_from_logClick();
    void Button_answerClick();
    // Analyses the field now rather than when the event loop next runs.
    void Analyse();
    void AssignPair(std::uint8_t cipher, std::uint8_t plain);
    const TSubstitution& Guess() const { return m_guess; }
    TLanguage Language() const { return m_language; }

private:
    void ShowReading();

    const TWindowRegistry& m_registry;
    // Typing and pasting change the field many times in a row; the
    // analysis runs once they are done.
    QTimer m_analysis;
    std::vector<std::string> m_messages;
    TSubstitution m_guess {};
    TLanguage m_language = TLanguage::Russian;
};
