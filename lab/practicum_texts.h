#pragma once

#include "core/lesson_file.h"
#include "lab/practicum_session.h"

#include <QString>

// What the practicum's windows say: the names, statements and hints of
// the tasks, the verdicts, and why a lesson file was refused.

QString TaskKindTitle(TTaskKind kind);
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
