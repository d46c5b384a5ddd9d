/*
 * Sets up a 347 × 196 byte log with a permanent vertical scroll bar; logging itself is inherited.
 */
#include "windows/logOutputScrembler.h"

TForm_LogOutPutScrembler::TForm_LogOutPutScrembler(QWidget* parent)
    : TByteLogWindow(tr("Выход потока данных(шифрованного) из скремблера"), QSize(347, 196), true, parent)
{
    setObjectName(QStringLiteral("Form_LogOutPutScrembler"));
}
