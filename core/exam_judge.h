#pragma once

#include "core/lesson_file.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

// The teacher's copy judging the answers of a test: the students' copies
// hold no seed and no answer hash, so every answer comes here and is
// checked from the teacher's own lesson, each student's tries and wrong
// tries counted as the lesson says.
class TExamJudge final {
public:
    struct TJudgement {
        TVerdict Verdict = TVerdict::Wrong;
        bool Spent = false; // no tries were left: the answer was not checked
        int Points = 0; // what the task holds now (0 until it is right)
        int Cost = 0; // what this answer cost, when wrong
        int TriesLeft = -1; // -1 for as many as the student likes
    };

    // lesson: the teacher's file of a test, with its seeds and hashes.
    explicit TExamJudge(TLesson lesson);

    const TLesson& Lesson() const { return m_lesson; }

    // Judges student's answer to task (counted from 0); throws
    // std::out_of_range for a task the lesson has not. A task answered right
    // stays right and is not checked again; an unreadable answer costs nothing.
    TJudgement Judge(const std::string& student, std::size_t task, std::string_view answer,
        std::string_view answer2 = {});

private:
    struct TProgress {
        int Wrong = 0;
        bool Solved = false;
        int Points = 0;
    };

    int TriesLeft(const TTaskSpec& spec, const TProgress& progress) const;

    TLesson m_lesson;
    std::map<std::pair<std::string, std::size_t>, TProgress> m_progress;
};
