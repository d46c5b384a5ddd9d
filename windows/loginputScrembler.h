#pragma once

#include "windows/log_window.h"

// The bytes that enter the scrambler, before it scrambles each.
class TForm_LogimputScrembler final : public TByteLogWindow {
    Q_OBJECT

public:
    explicit TForm_LogimputScrembler(QWidget* parent = nullptr);
};
