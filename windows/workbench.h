#pragma once

#include "core/exam_judge.h"
#include "core/lesson_file.h"
#include "core/self_sync_scrembler.h"
#include "windows/window_slots.h"

#include <QPointer>
#include <cstdint>
#include <map>
#include <vector>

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
    TWindowSlots Labs;
};

// What the main window hands to every child window it creates: the
// registry through which windows find each other, the link to send with,
// and the two register engines that live for the whole run, with the kind
// of scrambler they run as (the channel lab's choice; additive without it).
struct TWorkbench {
    TWindowRegistry& Registry;
    TNetLink& Link;
    TScremblerEngine& Scrembler;
    TDescremblerEngine& Descrembler;
    TScremblerKind Kind = TScremblerKind::Additive;
    // The practicum lessons this copy gave its class in this run (sent, or
    // saved as a file to hand out), in order: the results its "Класс" takes
    // are theirs.
    std::vector<TLesson> GivenLessons {};
    // The judges of the tests among them, by the lesson's id: a student's
    // tries are counted for the whole run, whether the practicum closes or not.
    std::map<std::uint32_t, TExamJudge> ExamJudges {};
};

// Runs this copy's scrambler and descrambler as kind from their next bit
// on, and shows it in their open windows' pictures.
void SetScremblerKind(TWorkbench& workbench, TScremblerKind kind);
