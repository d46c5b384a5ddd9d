#pragma once

#include "core/practicum_task.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Every task kind is one row here: its name in the lesson file, what it
// keeps there besides the keys every task has, and its checker. The lesson
// file, the session's checks and the teacher's composer read the rows; a
// new kind is its enumerator, its row (the rows must follow the enumerators'
// order, which a static_assert checks) and its texts in lab/task_kind_texts.

// Where a kind's answer comes from, which fixes the keys of its section.
enum class TTaskSource : std::uint8_t {
    Seed, // "seed" and "each-student": the copy draws the task and knows its answer
    Sentence, // "length" and "hash": a sentence the teacher's scrambler sends
    ChatLine, // "hash": a line the teacher sends in the chat
};

// What a check works on: the task, the student's seed, the lesson's salt
// and what this copy received since the lesson came.
struct TCheckInput {
    const TTaskSpec& Spec;
    std::uint32_t Seed = 0;
    std::string_view Salt;
    const std::vector<std::uint8_t>& Bits;
    const std::vector<std::string>& Chat;
};

struct TTaskKindRow {
    TTaskKind Kind = TTaskKind::RegisterStep;
    std::string_view FileName; // the section's "kind=" value
    TTaskSource Source = TTaskSource::Seed;
    bool HasReverse = false; // keeps "reverse": the task asked the other way round
    // A test may hold it: the teacher's copy judges its answers without what
    // the student's copy received or did on its own link.
    bool InTest = false;
    // answer2 is the second field's text (empty for a kind with one answer).
    TVerdict (*Check)(const TCheckInput& input, std::string_view answer, std::string_view answer2) = nullptr;
};

const TTaskKindRow& TaskKindRow(TTaskKind kind);
// Every kind, in the enumerators' order.
const std::array<TTaskKindRow, kTaskKindCount>& TaskKindRows();
