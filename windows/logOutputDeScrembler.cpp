/*
 * Sets up a 535 × 196 byte log with a permanent vertical scroll bar; logging itself is inherited.
 */
#include "windows/logOutputDeScrembler.h"

TForm_LogOutPutDeScrembler::TForm_LogOutPutDeScrembler(QWidget* parent)
    : TByteLogWindow(tr("Выход потока данных(дешефрованного) из дескремблера"), QSize(535, 196), true, parent)
{
    setObjectName(QStringLiteral("Form_LogOutPutDeScrembler"));
}
