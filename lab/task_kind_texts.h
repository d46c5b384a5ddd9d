#pragma once

#include "core/practicum_task.h"

#include <QString>
#include <array>
#include <cstdint>

// What the practicum says of each task kind, one row per kind beside the
// kind's row in core/task_kinds: its title, the statement and hints a
// student reads, the captions of its answer fields and what the student's
// page shows with it. A row missing or out of the enumerators' order does
// not compile.

// What the student's page shows besides the statement and the answers.
enum class TTaskPanel : std::uint8_t {
    None,
    RegisterCells, // the register's cells and the input bit
    LossStart, // "Начать", which arms the channel's loss
};

struct TTaskKindTexts {
    TTaskKind Kind = TTaskKind::RegisterStep;
    const char* Title = nullptr; // in the context "Practicum", like the captions below
    // The task as the student reads it; seed is the student's own.
    QString (*Statement)(const TTaskSpec& spec, std::uint32_t seed) = nullptr;
    // Hint number n (1..kHintsPerTask).
    QString (*Hint)(const TTaskSpec& spec, std::uint32_t seed, int n) = nullptr;
    const char* Answer = nullptr; // the first field's caption, with its mnemonic
    const char* ReverseAnswer = nullptr; // instead, for a task asked the other way round
    const char* Answer2 = nullptr; // the second field's caption; none for one answer
    const char* NotReceived = nullptr; // the verdict when nothing received matches
    TTaskPanel Panel = TTaskPanel::None;
};

const TTaskKindTexts& TaskKindTexts(TTaskKind kind);

QString TaskKindTitle(TTaskKind kind);
// The first answer field's caption for this task.
QString AnswerCaption(const TTaskSpec& spec);
