#pragma once

#include "windows/log_window.h"

// The bytes that leave the scrambler, after their eighth bit.
class TForm_LogOutPutScrembler final : public TByteLogWindow {
    Q_OBJECT

public:
    explicit TForm_LogOutPutScrembler(QWidget* parent = nullptr);
};
