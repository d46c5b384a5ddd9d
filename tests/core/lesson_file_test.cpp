#include "core/answer_hash.h"
#include "core/lesson_file.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// 32 hex digits, that is 16 bytes.
const std::string kSaltHex = "000102030405060708090a0b0c0d0e0f";
// The parentheses matter: with braces the string would consist of the two characters 64 and a
// instead of 64 times a.
const std::string kHashHex(64, 'a');

// A lesson of the five kinds, as a teacher's copy writes it.
TLesson FiveTasks()
{
    TLesson lesson;
    lesson.Title = "Урок 5: скремблер";
    // The salt has to be set before the tasks are built, because the answer hashes below are
    // computed with it.
    lesson.Salt = NewLessonSalt();
    TLessonTask step { { TTaskKind::RegisterStep, 2, 17 } };
    // This seed is above 2147483647, so a signed 32-bit number anywhere on the way through the
    // file would spoil it.
    TLessonTask byte { { TTaskKind::ByteByHand, 3, 4000000000u, true, true } };
    TTaskSpec startSpec { TTaskKind::FindStart, 5 };
    // The length is stored beside the hash because it cannot be recovered from the hash; the
    // answer hashed below is 24 bytes long.
    startSpec.Length = 24;
    startSpec.AnswerHash = AnswerHash(lesson.Salt, "secret sentence of 24 b.");
    // The note has Cyrillic letters, blanks and a colon, all of which must survive the way through
    // the file.
    const TLessonTask start { startSpec, "Передача в 10:15" };
    TTaskSpec chatSpec { TTaskKind::ReadChat, 4 };
    chatSpec.AnswerHash = AnswerHash(lesson.Salt, "line");
    const TLessonTask chat { chatSpec };
    TLessonTask loss { { TTaskKind::FindLoss, 1, 3 } };
    lesson.Tasks = { step, byte, start, chat, loss };
    return lesson;
}

std::string Head()
{
    return "Streamlab practicum 1\ntitle=T\nsalt=" + kSaltHex + "\n";
}

} // namespace

TEST(LessonFile, WhatIsWrittenReadsBackTheSame)
{
    const TLesson lesson = FiveTasks();
    const std::string text = WriteLesson(lesson);
    const TLesson back = ReadLesson(text);
    EXPECT_EQ(back.Title, lesson.Title);
    EXPECT_EQ(back.Salt, lesson.Salt);
    EXPECT_EQ(back.Id(), lesson.Id());
    ASSERT_EQ(back.Tasks.size(), 5u);
    // Each field is compared for each kind of task, so a field that a kind does not use must come
    // back with its default value too.
    for (std::size_t i = 0; i < 5; ++i) {
        const TTaskSpec& a = lesson.Tasks[i].Spec;
        const TTaskSpec& b = back.Tasks[i].Spec;
        EXPECT_EQ(b.Kind, a.Kind) << i;
        EXPECT_EQ(b.Points, a.Points) << i;
        EXPECT_EQ(b.Seed, a.Seed) << i;
        EXPECT_EQ(b.EachStudent, a.EachStudent) << i;
        EXPECT_EQ(b.Reverse, a.Reverse) << i;
        EXPECT_EQ(b.Length, a.Length) << i;
        EXPECT_EQ(b.AnswerHash, a.AnswerHash) << i;
        EXPECT_EQ(back.Tasks[i].Note, lesson.Tasks[i].Note) << i;
    }
    // The secret is nowhere in the file.
    EXPECT_EQ(text.find("secret"), std::string::npos);
    // The line break keeps the search to a value that ends its line, as a plainly written answer
    // would.
    EXPECT_EQ(text.find("line\n"), std::string::npos);
}

// Tries and the cost of a wrong one are kept where a task has them; a
// lesson without them stays in the first version, which older copies read.
TEST(LessonFile, TriesAndTheCostOfAWrongOneNeedTheSecondVersion)
{
    TLesson lesson = FiveTasks();
    EXPECT_TRUE(WriteLesson(lesson).starts_with("Streamlab practicum 1\n"));
    lesson.Tasks[1].Spec.Tries = 3;
    lesson.Tasks[1].Spec.WrongCost = 2;
    const std::string text = WriteLesson(lesson);
    EXPECT_TRUE(text.starts_with("Streamlab practicum 2\n"));
    const TLesson back = ReadLesson(text);
    for (std::size_t i = 0; i < lesson.Tasks.size(); ++i) {
        EXPECT_EQ(back.Tasks[i].Spec.Tries, lesson.Tasks[i].Spec.Tries) << i;
        EXPECT_EQ(back.Tasks[i].Spec.WrongCost, lesson.Tasks[i].Spec.WrongCost) << i;
    }
}

TEST(LessonFile, ReadsCrLfCommentsAndAByteOrderMark)
{
    // The mark is the three bytes EF BB BF before the signature. The comment and the empty lines
    // between the head lines must be skipped, also with CR LF endings.
    const std::string text = "\xEF\xBB\xBFStreamlab practicum 1\r\n# a comment\r\n\r\ntitle=T\r\nsalt="
        + kSaltHex + "\r\n[task]\r\nkind=find-loss\r\npoints=2\r\nseed=9\r\n";
    const TLesson lesson = ReadLesson(text);
    ASSERT_EQ(lesson.Tasks.size(), 1u);
    EXPECT_EQ(lesson.Tasks[0].Spec.Kind, TTaskKind::FindLoss);
    EXPECT_EQ(lesson.Tasks[0].Spec.Seed, 9u);
    // The file does not mention this key, so it may be left out and then means no.
    EXPECT_FALSE(lesson.Tasks[0].Spec.EachStudent);
}

TEST(LessonFile, RefusesAMalformedOrForeignFileWithTheLineAndTheReason)
{
    const std::string task = "[task]\nkind=register-step\npoints=1\nseed=1\n";
    struct TCase {
        const char* name;
        std::string text;
        std::size_t line;
        TLessonFault fault;
        std::string key;
    };
    const std::vector<TCase> cases = {
        { "empty", "", 1, TLessonFault::NotALesson, "" },
        { "net.cfg", "Host=localhost\nHostPort=7705\n", 1, TLessonFault::NotALesson, "" },
        { "no version", "Streamlab practicum \n", 1, TLessonFault::NotALesson, "" },
        { "newer", "Streamlab practicum 4\n" + task, 1, TLessonFault::NewerVersion, "" },
        { "no tasks", Head(), 3, TLessonFault::NoTasks, "" },
        { "no salt", "Streamlab practicum 1\ntitle=T\n" + task, 1, TLessonFault::MissingKey, "salt" },
        { "short salt", "Streamlab practicum 1\nsalt=0011\n" + task, 2, TLessonFault::BadValue, "salt" },
        { "no equals", Head() + "[task]\nkind register-step\n", 5, TLessonFault::NoEquals, "" },
        { "section", Head() + "[aufgabe]\n", 4, TLessonFault::UnknownSection, "[aufgabe]" },
        { "head key", Head() + "author=me\n" + task, 4, TLessonFault::UnknownKey, "author" },
        { "kind", Head() + "[task]\nkind=guess\npoints=1\n", 5, TLessonFault::BadValue, "kind" },
        { "no kind", Head() + "[task]\npoints=1\n", 4, TLessonFault::MissingKey, "kind" },
        { "points 0", Head() + "[task]\nkind=find-loss\npoints=0\nseed=1\n", 6, TLessonFault::BadValue,
            "points" },
        { "points text", Head() + "[task]\nkind=find-loss\npoints=x\nseed=1\n", 6, TLessonFault::BadValue,
            "points" },
        { "seed too big", Head() + "[task]\nkind=find-loss\npoints=1\nseed=4294967296\n", 7,
            TLessonFault::BadValue, "seed" },
        { "repeated", Head() + "[task]\nkind=find-loss\nkind=find-loss\n", 6, TLessonFault::RepeatedKey,
            "kind" },
        { "answer in clear", Head() + "[task]\nkind=find-loss\npoints=1\nseed=1\nanswer=3\n", 8,
            TLessonFault::UnknownKey, "answer" },
        { "yes/no", Head() + "[task]\nkind=find-loss\npoints=1\nseed=1\neach-student=1\n", 8,
            TLessonFault::BadValue, "each-student" },
        { "no hash", Head() + "[task]\nkind=read-chat\npoints=1\n", 4, TLessonFault::MissingKey, "hash" },
        { "short hash", Head() + "[task]\nkind=read-chat\npoints=1\nhash=abcd\n", 7, TLessonFault::BadValue,
            "hash" },
        { "no length", Head() + "[task]\nkind=find-start\npoints=1\nhash=" + kHashHex + "\n", 4,
            TLessonFault::MissingKey, "length" },
        { "not UTF-8", Head() + "[task]\nnote=\xCF\xF0\xE8\n", 5, TLessonFault::NotUtf8, "" },
        { "zero byte", Head() + "ti\0tle=x\n"s, 4, TLessonFault::NotUtf8, "" },
        { "tries in version 1", Head() + "[task]\nkind=find-loss\npoints=1\nseed=1\ntries=2\n", 8,
            TLessonFault::UnknownKey, "tries" },
        { "tries too many", "Streamlab practicum 2\ntitle=T\nsalt=" + kSaltHex + "\n" + task + "tries=100\n", 8,
            TLessonFault::BadValue, "tries" },
        { "reverse of another kind", Head() + "[task]\nkind=find-loss\npoints=1\nseed=1\nreverse=yes\n", 8,
            TLessonFault::UnknownKey, "reverse" },
    };
    for (const TCase& c : cases) {
        try {
            ReadLesson(c.text);
            ADD_FAILURE() << c.name << ": read";
        } catch (const TLessonFileError& error) {
            EXPECT_EQ(error.Line(), c.line) << c.name;
            EXPECT_EQ(error.Fault(), c.fault) << c.name;
            EXPECT_EQ(error.Key(), c.key) << c.name;
        }
    }
}

TEST(LessonFile, HoldsAtMostItsTaskBound)
{
    std::string text = Head();
    for (std::size_t i = 0; i < kMaxLessonTasks; ++i)
        text += "[task]\nkind=find-loss\npoints=1\nseed=1\n";
    // A lesson with exactly the permitted number of tasks is still accepted.
    EXPECT_EQ(ReadLesson(text).Tasks.size(), kMaxLessonTasks);
    // The extra section has no keys at all, yet the fault expected is the number of tasks and not
    // a missing key. The bound must therefore be checked before the section's content is judged.
    text += "[task]\n";
    try {
        ReadLesson(text);
        ADD_FAILURE() << "read";
    } catch (const TLessonFileError& error) {
        EXPECT_EQ(error.Fault(), TLessonFault::TooManyTasks);
    }
}

// A test: the teacher's file keeps its secrets; what the students' copies
// receive has neither a seed nor an answer hash, yet draws the same tasks;
// a practice lesson is written byte for byte as before.
TEST(LessonFile, ATestKeepsItsSecretsInTheTeachersFileAlone)
{
    TLesson practice = FiveTasks();
    practice.Tasks.erase(practice.Tasks.begin() + 2); // find-start: no test judges it
    practice.Tasks.pop_back(); // nor the loss
    const std::string practiceText = WriteLesson(practice);
    EXPECT_EQ(WriteLesson(StudentCopyOf(practice)), practiceText);
    EXPECT_EQ(practiceText.find("test="), std::string::npos);

    TLesson test = practice;
    test.Mode = TLessonMode::TestTeacher;
    const std::string teacherText = WriteLesson(test);
    EXPECT_TRUE(teacherText.starts_with("Streamlab practicum 3\n"));
    EXPECT_NE(teacherText.find("\ntest=teacher\n"), std::string::npos);
    EXPECT_EQ(ReadLesson(teacherText).Mode, TLessonMode::TestTeacher);
    EXPECT_EQ(ReadLesson(teacherText).Tasks[0].Spec.Seed, 17u);

    const std::string studentText = WriteLesson(StudentCopyOf(test));
    EXPECT_NE(studentText.find("\ntest=student\n"), std::string::npos);
    EXPECT_EQ(studentText.find("seed="), std::string::npos) << studentText;
    EXPECT_EQ(studentText.find("hash="), std::string::npos) << studentText;
    const TLesson student = ReadLesson(studentText);
    EXPECT_EQ(student.Mode, TLessonMode::TestStudent);
    EXPECT_EQ(student.Id(), test.Id());
    ASSERT_EQ(student.Tasks.size(), test.Tasks.size());
    for (std::size_t i = 0; i < test.Tasks.size(); ++i) {
        EXPECT_TRUE(student.Tasks[i].Spec.AnswerHash.empty()) << i;
        EXPECT_EQ(DrawnSpec(student, i).Seed, DrawnSpec(test, i).Seed) << i;
    }
    EXPECT_NE(student.Tasks[0].Spec.Seed, 17u) << "the draw is not the teacher's seed";
    EXPECT_EQ(student.Tasks[0].Spec.Seed, DrawOf(test.Salt, 17));
}

TEST(LessonFile, ATestRefusesWhatOnlyTheStudentsCopyCanCheckAndSecretsInTheStudentsCopy)
{
    const std::string head = "Streamlab practicum 3\ntitle=T\nsalt=" + kSaltHex + "\n";
    const auto faultOf = [](const std::string& text) {
        try {
            ReadLesson(text);
        } catch (const TLessonFileError& error) {
            return std::pair { error.Fault(), error.Key() };
        }
        return std::pair { TLessonFault::NoTasks, "read"s };
    };
    EXPECT_EQ(faultOf(head + "test=teacher\n[task]\nkind=find-loss\npoints=1\nseed=3\n"),
        (std::pair { TLessonFault::BadValue, "kind"s }));
    EXPECT_EQ(faultOf(head + "test=student\n[task]\nkind=register-step\npoints=1\nseed=3\n"),
        (std::pair { TLessonFault::UnknownKey, "seed"s }));
    EXPECT_EQ(faultOf(head + "test=student\n[task]\nkind=read-chat\npoints=1\nhash=" + kHashHex + "\n"),
        (std::pair { TLessonFault::UnknownKey, "hash"s }));
    EXPECT_EQ(faultOf(head + "test=maybe\n[task]\nkind=read-chat\npoints=1\nhash=" + kHashHex + "\n"),
        (std::pair { TLessonFault::BadValue, "test"s }));
    // An older version knows no test.
    EXPECT_EQ(faultOf("Streamlab practicum 2\ntitle=T\nsalt=" + kSaltHex
                  + "\ntest=teacher\n[task]\nkind=read-chat\npoints=1\nhash=" + kHashHex + "\n"),
        (std::pair { TLessonFault::UnknownKey, "test"s }));
    EXPECT_EQ(faultOf(head + "test=student\n[task]\nkind=read-chat\npoints=1\n"), (std::pair { TLessonFault::NoTasks, "read"s }));
}
