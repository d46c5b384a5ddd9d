#pragma once

#include "windows/log_window.h"

#include <string_view>

// The chat traffic in its encrypted form, sent and received.
class TForm_log_chat final : public TLogWindow {
    Q_OBJECT

public:
    explicit TForm_log_chat(QWidget* parent = nullptr);

    void LogSent(std::string_view cipher);
    void LogReceived(std::string_view cipher);

private:
    void LogEntry(const QString& word, std::string_view cipher);
};
