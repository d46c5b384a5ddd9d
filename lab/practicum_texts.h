#pragma once

#include "core/lesson_file.h"
#include "lab/practicum_session.h"
#include "lab/task_kind_texts.h"

#include <QString>

// What the practicum's windows say: the tasks' states, statements and
// hints (a kind's own texts are its row in task_kind_texts), the
// verdicts, and why a lesson file was refused.

// "не начато", "неверно N раз", "решено".
QString TaskStateText(const TTaskProgress& progress);
// The task as the student reads it; seed is the student's own.
QString TaskStatement(const TLessonTask& task, std::uint32_t seed);
// Hint number n (1..kHintsPerTask).
QString HintText(const TLessonTask& task, std::uint32_t seed, int n);
QString VerdictText(TTaskKind kind, TVerdict verdict);
// "строка N: причина".
QString LessonFaultText(const TLessonFileError& error);
// A lesson's caption: its title, or a stand-in for none.
QString LessonCaption(const TLesson& lesson);
