#pragma once

#include "core/practicum_task.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A practicum lesson as its file holds it: UTF-8 text, a first line
// naming the format and its version, the lesson's title and salt, then
// one section "[task]" per task with its name=value lines. It holds only
// what a student may see; answers are there only as keyed hashes.
//
//   Streamlab practicum 1
//   title=Урок 5
//   salt=<32 hexadecimal digits>
//
//   [task]
//   kind=find-start
//   points=3
//   length=24
//   hash=<64 hexadecimal digits>
//   tries=3
//   wrong-cost=1
//
// Blank lines and lines starting with "#" are ignored.

// Version 2 adds a task's "tries" and "wrong-cost"; a lesson without them
// is still written as version 1, which every copy reads. Version 3 adds
// "test" in the head: "teacher" for the teacher's own file of a test, whose
// answers are judged at the teacher's copy, "student" for what the students'
// copies receive of it, without a seed or an answer hash.
constexpr int kLessonVersion = 3;
constexpr std::size_t kMaxLessonTasks = 99;
constexpr std::size_t kMaxLessonText = 500; // bytes of a title or a note

struct TLessonTask {
    TTaskSpec Spec;
    std::string Note {}; // UTF-8, may be empty: what the teacher adds to the task's text
};

enum class TLessonMode : std::uint8_t {
    Practice, // every copy checks its own answers
    TestTeacher, // a test, with the seeds and hashes the teacher's copy judges by
    TestStudent, // a test as a student's copy holds it: the tasks without their secrets
};

struct TLesson {
    std::string Title; // UTF-8
    TLessonMode Mode = TLessonMode::Practice;
    std::string Salt; // kLessonSaltBytes raw bytes
    std::vector<TLessonTask> Tasks;

    // Four bytes of the salt: tells this lesson's results from another's.
    std::uint32_t Id() const;
};

enum class TLessonFault : std::uint8_t {
    NotALesson, // the first line is not this format's
    NewerVersion, // a version this copy does not know
    NotUtf8, // a byte sequence that is no UTF-8 (or a zero byte)
    NoEquals, // a line that is neither a section, a comment, nor name=value
    UnknownSection,
    UnknownKey,
    RepeatedKey,
    BadValue,
    MissingKey, // reported at the section's line (or the first line)
    TooManyTasks,
    NoTasks,
};

class TLessonFileError final : public std::runtime_error {
public:
    TLessonFileError(std::size_t line, TLessonFault fault, std::string key = {});

    std::size_t Line() const { return m_line; } // counted from 1
    TLessonFault Fault() const { return m_fault; }
    const std::string& Key() const { return m_key; } // the key or section at fault, if any

private:
    std::size_t m_line;
    TLessonFault m_fault;
    std::string m_key;
};

// Throws TLessonFileError for anything that is not a well-formed lesson.
TLesson ReadLesson(std::string_view text);
std::string WriteLesson(const TLesson& lesson);

bool IsTest(const TLesson& lesson);
// What the students' copies of a test receive: no seed, no answer hash. A
// seeded task carries instead its "draw", the value its task is drawn from,
// a one-way function of the seed and the salt (the task shows what the
// student is to work on; the teacher's seed stays in the teacher's file).
// A practice lesson is returned as it is.
TLesson StudentCopyOf(TLesson lesson);
// The value task i of a test is drawn from (before the login name is mixed
// in for "each-student"): DrawOf the seed in the teacher's file, as it is in
// a student's copy.
std::uint32_t DrawOf(std::string_view salt, std::uint32_t seed);
// The task as the checks of either copy of a test see it: its seed is the draw.
TTaskSpec DrawnSpec(const TLesson& lesson, std::size_t task);
