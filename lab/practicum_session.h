#pragma once

#include "core/lesson_file.h"
#include "net/datagram_format.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Where a task stands for the student.
struct TTaskProgress {
    int Wrong = 0; // checks that were not right
    int Hints = 0;
    bool Solved = false;
    int Points = 0; // what the task holds now: 0 until solved
    bool Missed = false; // its last check found bits missing
};

// The student's side of a practicum, apart from its window: the lesson,
// the progress of each task, and what this copy received since the lesson
// came (bits and chat lines), which the checks of the traffic tasks work on.
class TPracticumSession final {
public:
    // The most received bits and chat lines kept; older ones go first.
    static constexpr std::size_t kMaxBits = 1 << 17;
    static constexpr std::size_t kMaxChatLines = 1000;

    // Starts the lesson afresh: progress and received traffic are forgotten.
    void Load(TLesson lesson);
    bool HasLesson() const { return m_loaded; }
    const TLesson& Lesson() const { return m_lesson; }
    std::size_t TaskCount() const { return m_lesson.Tasks.size(); }

    // The login name the results carry and tasks "each-student" mix in.
    void SetStudent(std::string name) { m_student = std::move(name); }
    const std::string& Student() const { return m_student; }

    void NoteBit(int value);
    // cipher: the chat datagram's text as it travelled.
    void NoteChat(std::string_view cipher);
    std::size_t BitsReceived() const { return m_bits.size(); }
    const std::vector<std::uint8_t>& Bits() const { return m_bits; }
    const std::vector<std::string>& ChatLines() const { return m_chat; }

    // The seed this student's copy draws task i's values from.
    std::uint32_t SeedOf(std::size_t task) const;

    // Checks the answer to task i (answer2 only for a kind with a second
    // field). An unreadable answer counts for nothing; a solved task is not
    // checked again (its verdict stays Right), nor one without tries left
    // (Wrong, and not counted).
    TVerdict Check(std::size_t task, std::string_view answer, std::string_view answer2 = {});
    // A test's verdict on task i from the teacher's copy: the task's progress
    // as the teacher counts it.
    void ApplyVerdict(std::size_t task, const TVerdictReport& verdict);
    // The answer datagram's contents for task i (a test).
    TAnswerReport AnswerToSend(std::size_t task, std::uint16_t replyPort, std::string answer, std::string answer2) const;
    bool IsTestLesson() const { return m_loaded && m_lesson.Mode == TLessonMode::TestStudent; }
    // Checks task i has left, or -1 for as many as the student likes.
    int TriesLeft(std::size_t task) const;
    // What task i holds once solved, or is worth still after its hints and
    // wrong checks.
    int WorthNow(std::size_t task) const;
    // Takes the next hint of task i; false when there is none left or the
    // task is solved.
    bool TakeHint(std::size_t task);

    const TTaskProgress& Progress(std::size_t task) const { return m_progress.at(task); }
    int TotalPoints() const;
    int SolvedCount() const;

    // The result datagram's contents for task i as it stands.
    TResultReport ReportOf(std::size_t task) const;

private:
    TLesson m_lesson;
    bool m_loaded = false;
    std::string m_student;
    std::vector<TTaskProgress> m_progress;
    std::vector<std::uint8_t> m_bits;
    std::vector<std::string> m_chat;
};
