#pragma once

#include <QPointer>

class TNetLink;
class TScremblerEngine;
class TDescremblerEngine;
class TForm_scrembler;
class TForm_descrembler;
class TForm_chat;
class TForm_mycrypt;
class TForm_LogimputScrembler;
class TForm_LogOutPutScrembler;
class TForm_LogOutPutDeScrembler;
class TForm_log_chat;
class TForm_channel;
class TForm_cryptanalysis;
class TForm_practicum;
class TForm_class;

// One slot per child window kind: the open window of that kind or empty.
// QPointer empties a slot whenever its window is destroyed; every reader
// checks the slot at the moment of use.
struct TWindowRegistry {
    QPointer<TForm_scrembler> Form_scrembler;
    QPointer<TForm_descrembler> Form_descrembler;
    QPointer<TForm_chat> Form_chat;
    QPointer<TForm_mycrypt> Form_mycrypt;
    QPointer<TForm_LogimputScrembler> Form_LogimputScrembler;
    QPointer<TForm_LogOutPutScrembler> Form_LogOutPutScrembler;
    QPointer<TForm_LogOutPutDeScrembler> Form_LogOutPutDeScrembler;
    QPointer<TForm_log_chat> Form_log_chat;
    QPointer<TForm_channel> Form_channel;
    QPointer<TForm_cryptanalysis> Form_cryptanalysis;
    QPointer<TForm_practicum> Form_practicum;
    QPointer<TForm_class> Form_class;
};

// What the main window hands to every child window it creates: the
// registry through which windows find each other, the link to send with,
// and the two register engines that live for the whole run.
struct TWorkbench {
    TWindowRegistry& Registry;
    TNetLink& Link;
    TScremblerEngine& Scrembler;
    TDescremblerEngine& Descrembler;
};
