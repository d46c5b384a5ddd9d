#pragma once

#include "core/frequency_attack.h"

#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class TByteHistogram;
struct TWindowRegistry;

// Breaking the chat's substitution: its cipher texts, one message per
// line, the histogram of their bytes beside the letter frequencies of
// the language they are written in (Russian or English, whichever reads
// better), the proposal by frequency read at once, pairs the student
// corrects, and the program's real table on "Показать ответ".
class THybridAttackTab final : public QWidget {
    Q_OBJECT

public:
    explicit THybridAttackTab(const TWindowRegistry& registry, QWidget* parent = nullptr);

    void Button_from_logClick();
    void Button_answerClick();
    // Analyses the field now rather than when the event loop next runs.
    void Analyse();
    void AssignPair(std::uint8_t cipher, std::uint8_t plain);
    const TSubstitution& Guess() const { return m_guess; }
    TLanguage Language() const { return m_language; }

    QPlainTextEdit* Memo_chat = nullptr;
    QPushButton* Button_from_log = nullptr;
    TByteHistogram* Histogram = nullptr;
    QPlainTextEdit* Memo_read = nullptr;
    QPushButton* Button_answer = nullptr;
    QLabel* Label_lesson = nullptr;
    // Which language's frequencies and words the proposal reads by.
    QLabel* Label_model = nullptr;

private:
    void CreateControls();
    void ShowReading();

    const TWindowRegistry& m_registry;
    QScrollArea* m_histogramArea = nullptr;
    // Typing and pasting change the field many times in a row; the
    // analysis runs once they are done.
    QTimer m_analysis;
    std::vector<std::string> m_messages;
    TSubstitution m_guess {};
    TLanguage m_language = TLanguage::Russian;
};
