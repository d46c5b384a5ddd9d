#pragma once

#include "windows/log_window.h"

// The bytes that the descrambler completes.
class TForm_LogOutPutDeScrembler final : public TByteLogWindow {
    Q_OBJECT

public:
    explicit TForm_LogOutPutDeScrembler(QWidget* parent = nullptr);
};
