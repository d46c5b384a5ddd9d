/*
 * Sets up a 167 × 196 byte log with a permanent vertical scroll bar; logging itself is inherited.
 */
#include "windows/loginputScrembler.h"

TForm_LogimputScrembler::TForm_LogimputScrembler(QWidget* parent)
    : TByteLogWindow(tr("Ввод потока данных в скремблер"), QSize(167, 196), true, parent)
{
    setObjectName(QStringLiteral("Form_LogimputScrembler"));
}
