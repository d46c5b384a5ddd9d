#include "common/win1251.h"
#include "core/class_list.h"
#include "core/csv_table.h"
#include "lab/class_roll.h"
#include "lab/gradebook_csv.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr TEndpoint kAnya { 0xC612000B, 5000 }; // 198.18.0.11
constexpr TEndpoint kBoris { 0xC612000C, 5000 };

// A lesson of two tasks, worth 3 and 5.
TLesson Lesson(char salt)
{
    TLesson lesson;
    lesson.Title = "Урок";
    lesson.Salt = std::string(16, salt);
    lesson.Tasks.push_back({ { TTaskKind::FindLoss, 3, 1 } });
    lesson.Tasks.push_back({ { TTaskKind::RegisterStep, 5, 2 } });
    return lesson;
}

const QDateTime kAt(QDate(2027, 1, 5), QTime(9, 30, 15), Qt::OffsetFromUTC, 3 * 3600);

} // namespace

// Whatever a copy sends, a result counts only for a lesson the roll has,
// one of its tasks and within what the task is worth; a task counts once,
// with its best check, so no total exceeds the lesson's.
TEST(ClassRoll, TakesOnlyResultsThatAddUp)
{
    TClassRoll roll;
    const TLesson lesson = Lesson('a');
    roll.AddLesson(lesson);
    const std::uint32_t id = lesson.Id();
    struct TCase {
        const char* name;
        TResultReport result;
        TResultFate fate;
    };
    const std::vector<TCase> cases = {
        { "another lesson", { Lesson('b').Id(), 1, true, 3, "anya" }, TResultFate::UnknownLesson },
        { "no task 3", { id, 3, true, 1, "anya" }, TResultFate::NoSuchTask },
        { "no task 0", { id, 0, true, 1, "anya" }, TResultFate::NoSuchTask },
        { "above the task's", { id, 1, true, 4, "anya" }, TResultFate::TooManyPoints },
        { "points for a wrong check", { id, 1, false, 2, "anya" }, TResultFate::TooManyPoints },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(roll.Take(kAnya, c.result, kAt), c.fate) << c.name;
    EXPECT_TRUE(roll.Rows().empty());
    EXPECT_EQ(roll.Refused(), cases.size());

    // Wrong, right, right again (for less after a hint), wrong once more.
    for (const TResultReport& r : std::vector<TResultReport> { { id, 1, false, 0, "anya" }, { id, 1, true, 3, "anya" },
             { id, 1, true, 2, "anya" }, { id, 1, false, 0, "anya" }, { id, 2, true, 5, "anya" } })
        EXPECT_EQ(roll.Take(kAnya, r, kAt), TResultFate::Taken);
    ASSERT_EQ(roll.Rows().size(), 1u);
    EXPECT_EQ(roll.Rows()[0].Solved, 2);
    EXPECT_EQ(roll.Rows()[0].Points, 8) << "the lesson's whole, never more";
    EXPECT_EQ(roll.Rows()[0].Checks, 5);
    ASSERT_EQ(roll.TaskColumns(), 2u);
    EXPECT_EQ(roll.TaskPoints(0, 0), 3);
    EXPECT_EQ(roll.TaskPoints(0, 1), 5);
}

// In a test the teacher's copy judges every answer itself: a result a
// student's copy claims for it, however well formed, changes nothing.
TEST(ClassRoll, ATestCountsOnlyWhatThisCopyJudged)
{
    TClassRoll roll;
    TLesson lesson = Lesson('t');
    lesson.Mode = TLessonMode::TestTeacher;
    roll.AddLesson(lesson);
    const TResultReport claimed { lesson.Id(), 1, true, 3, "anya" };
    EXPECT_EQ(roll.Take(kAnya, claimed, kAt), TResultFate::NotJudgedHere);
    EXPECT_TRUE(roll.Rows().empty());
    EXPECT_EQ(roll.Refused(), 1u);
    EXPECT_EQ(roll.Take(kAnya, claimed, kAt, TResultOrigin::JudgedHere), TResultFate::Taken);
    ASSERT_EQ(roll.Rows().size(), 1u);
    EXPECT_EQ(roll.Rows()[0].Points, 3);
}

TEST(ClassRoll, ACheckRefusedForMissingBitsIsToldFromAWrongOne)
{
    TClassRoll roll;
    const TLesson lesson = Lesson('a');
    roll.AddLesson(lesson);
    TResultReport missed { lesson.Id(), 1, false, 0, "anya" };
    missed.Missed = true;
    roll.Take(kAnya, missed, kAt);
    roll.Take(kBoris, { lesson.Id(), 1, false, 0, "boris" }, kAt);
    EXPECT_TRUE(roll.Rows()[0].Missed);
    EXPECT_FALSE(roll.Rows()[1].Missed);
    roll.Take(kAnya, { lesson.Id(), 1, true, 3, "anya" }, kAt);
    EXPECT_FALSE(roll.Rows()[0].Missed) << "solved since";
}

// Without a class list at most kMaxStrangers names get a row; the rest are
// counted, a few of them named. With one, its students have rows from the
// start and are taken in place.
TEST(ClassRoll, RowsAreBoundedByTheListOrAFixedNumber)
{
    TClassRoll roll;
    const TLesson lesson = Lesson('a');
    roll.AddLesson(lesson);
    const std::size_t names = TClassRoll::kMaxStrangers + 50;
    for (std::size_t i = 0; i < names; ++i)
        roll.Take({ static_cast<TIPv4>(0xC6120000 + i), 5000 },
            { lesson.Id(), 1, false, 0, "n" + std::to_string(i) }, kAt);
    roll.Take(kAnya, { lesson.Id(), 1, false, 0, "n249" }, kAt);
    EXPECT_EQ(roll.Rows().size(), TClassRoll::kMaxStrangers);
    EXPECT_EQ(roll.Crowded(), 50u) << "a name repeated is counted once";
    EXPECT_EQ(roll.CrowdedNames().size(), TClassRoll::kCrowdedNamesShown);
    EXPECT_EQ(roll.CrowdedNames()[0], "n200");

    TClassRoll listed;
    listed.AddLesson(lesson);
    listed.SetListed({ "anya", "vera" });
    ASSERT_EQ(listed.Rows().size(), 2u);
    listed.Take(kAnya, { lesson.Id(), 1, true, 3, "anya" }, kAt);
    listed.Take(kBoris, { lesson.Id(), 1, true, 3, "boris" }, kAt);
    ASSERT_EQ(listed.Rows().size(), 3u);
    EXPECT_EQ(listed.Rows()[0].Name, "anya");
    EXPECT_EQ(listed.Rows()[0].Address, kAnya.Address);
    EXPECT_EQ(listed.Rows()[1].Checks, 0) << "vera: absent";
    EXPECT_EQ(listed.Rows()[2].Name, "boris");
    listed.Clear();
    EXPECT_EQ(listed.Rows().size(), 2u) << "the list stays";
}

// The gradebook file read as the gradebook's CSV import reads it: UTF-8;
// the first line names the columns; one identifier column named username,
// useridnumber or useremail; each grade item column holds a number, or is
// blank or "-" for no grade.
TEST(Gradebook, ImportsAsTheGradebookReadsItWithTheChosenSeparator)
{
    TClassRoll roll;
    const TLesson lesson = Lesson('a');
    roll.AddLesson(lesson);
    const std::string anna = ToWin1251(QStringLiteral("анна"));
    roll.Take(kAnya, { lesson.Id(), 1, true, 3, anna }, kAt);
    roll.Take(kBoris, { lesson.Id(), 2, true, 4, "boris" }, kAt);
    roll.Take(kAnya, { lesson.Id(), 2, true, 1, "boris" }, kAt); // claimed from a second address

    for (const char separator : { ',', ';' }) {
        const TGradebook book = GradebookCsv(roll, nullptr, separator);
        EXPECT_EQ(QString::fromUtf8(book.Csv.data(), static_cast<qsizetype>(book.Csv.size())).toStdString(),
            book.Csv)
            << "valid UTF-8";
        const std::vector<TCsvRow> rows = ReadCsv(book.Csv, separator);
        ASSERT_EQ(rows.size(), 2u) << "boris is in conflict: left out";
        const TCsvRow& header = rows[0];
        ASSERT_EQ(header.size(), 5u);
        EXPECT_EQ(header[0], "username");
        EXPECT_EQ(QString::fromStdString(header[1]).left(3), QStringLiteral("1. "));
        EXPECT_EQ(QString::fromStdString(header[2]).left(3), QStringLiteral("2. "));
        EXPECT_EQ(rows[1][0], "анна");
        EXPECT_EQ(rows[1][1], "3");
        EXPECT_EQ(rows[1][2], "-");
        EXPECT_EQ(rows[1][3], "3") << "the total";
        EXPECT_EQ(rows[1][4], "2027-01-05T09:30:15+03:00");
        for (std::size_t c = 1; c + 1 < header.size(); ++c) {
            const std::string& grade = rows[1][c];
            bool number = false;
            QString::fromStdString(grade).toDouble(&number);
            EXPECT_TRUE(grade.empty() || grade == "-" || number) << header[c];
        }
        ASSERT_EQ(book.LeftOut.size(), 2u);
        EXPECT_EQ(book.LeftOut[0], QStringLiteral("boris"));
    }
}

// A participants export with names and e-mail addresses: the students are
// found by their login as the address's first part, and the gradebook
// identifies them by the address.
TEST(Gradebook, AClassListNamesTheStudentsAndIdentifiesThemByItsColumn)
{
    const std::string exported = "\xEF\xBB\xBF"
                                 "First name,Last name,Email address,Groups\r\n"
                                 "Анна,Иванова,anna@school.example,\"9А, 9Б\"\r\n"
                                 "Вера,Петрова,vera@school.example,\r\n";
    const TClassList list = ReadClassList(exported);
    ASSERT_EQ(list.Students.size(), 2u);
    EXPECT_EQ(list.Identifier, TClassIdentifier::Email);
    EXPECT_EQ(list.Find("ANNA"), 0);
    EXPECT_EQ(list.Find("vera@school.example"), 1);
    EXPECT_EQ(list.Find("boris"), -1);
    EXPECT_EQ(list.ShownName(list.Students[0]), "Иванова Анна");

    TClassRoll roll;
    const TLesson lesson = Lesson('a');
    roll.AddLesson(lesson);
    roll.SetListed({ "anna", "vera" });
    roll.Take(kAnya, { lesson.Id(), 1, true, 3, "anna" }, kAt);
    roll.Take(kBoris, { lesson.Id(), 1, true, 3, "boris" }, kAt);
    const TGradebook book = GradebookCsv(roll, &list, ',');
    const std::vector<TCsvRow> rows = ReadCsv(book.Csv);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], "useremail");
    EXPECT_EQ(rows[1][0], "anna@school.example");
    EXPECT_EQ(rows[2][0], "vera@school.example");
    EXPECT_EQ(rows[2][3], "-") << "absent: no grade";
    EXPECT_EQ(book.LeftOut, std::vector<QString> { QStringLiteral("boris") }) << "not on the list";

    EXPECT_THROW(ReadClassList("First name;Last name\nАнна;Иванова\n"), TClassListError);
    EXPECT_THROW(ReadClassList(""), TClassListError);
    EXPECT_EQ(ReadClassList("Фамилия;Имя;Логин\nИванова;Анна;anna\n").Students.at(0).Username, "anna");
}

// Fields with the separator, quotes or line breaks survive the round trip.
TEST(Gradebook, CsvFieldsRoundTrip)
{
    const TCsvRow fields { "a,b", "say \"hi\"", "two\nlines", "", "plain" };
    for (const char separator : { ',', ';' }) {
        const std::vector<TCsvRow> rows = ReadCsv(CsvLine(fields, separator) + CsvLine({ "x" }, separator), separator);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0], fields);
    }
}

namespace {

TResultReport Sealed(TResultReport result, std::uint8_t key)
{
    result.Seal = TResultSeal::Signed;
    result.Key.fill(key);
    return result;
}

} // namespace

// A name is its first key's: the same key from another address is the same
// student; another key, or none, a row of its own in conflict, however many
// come, within the rows' bound; "Очистить" forgets results, not the key.
TEST(ClassRoll, ANameIsPinnedToItsFirstKeyAndOtherKeysMakeConflictRowsWithinTheBound)
{
    TClassRoll roll;
    const TLesson lesson = Lesson('a');
    roll.AddLesson(lesson);
    const std::uint32_t id = lesson.Id();
    roll.SetListed({ "anya" });
    ASSERT_EQ(roll.Take(kAnya, Sealed({ id, 1, true, 3, "anya" }, 1), kAt), TResultFate::Taken);
    ASSERT_EQ(roll.Take(kBoris, Sealed({ id, 2, true, 5, "anya" }, 1), kAt), TResultFate::Taken);
    ASSERT_EQ(roll.Rows().size(), 1u) << "the key, not the address, is the student";
    EXPECT_EQ(roll.Rows()[0].Points, 8);
    EXPECT_EQ(roll.Rows()[0].Address, kBoris.Address);

    TResultReport forged = Sealed({ id, 1, true, 3, "anya" }, 1);
    forged.Seal = TResultSeal::Forged;
    EXPECT_EQ(roll.Take(kAnya, forged, kAt), TResultFate::Forged);
    EXPECT_EQ(roll.Take(kAnya, { id, 1, true, 3, "anya" }, kAt), TResultFate::Taken);
    for (int k = 2; k < 250; ++k)
        roll.Take(kAnya, Sealed({ id, 1, true, 3, "anya" }, static_cast<std::uint8_t>(k)), kAt);
    EXPECT_EQ(roll.Rows().size(), 1 + TClassRoll::kMaxStrangers);
    EXPECT_EQ(roll.Crowded(), 1u);
    EXPECT_FALSE(roll.Rows()[0].Conflict);
    EXPECT_EQ(roll.Rows()[0].Points, 8);
    EXPECT_EQ(roll.Rows()[0].Checks, 2);
    for (std::size_t r = 1; r < roll.Rows().size(); ++r)
        EXPECT_TRUE(roll.Rows()[r].Conflict) << r;
    EXPECT_FALSE(roll.ApproveKey(1)) << "an unsigned row has no key to approve";

    roll.Clear();
    EXPECT_EQ(roll.Take(kAnya, Sealed({ id, 1, true, 3, "anya" }, 9), kAt), TResultFate::Taken);
    EXPECT_EQ(roll.Rows()[0].Checks, 0) << "the waiting row is the pinned key's";
    ASSERT_EQ(roll.Rows().size(), 2u);
    EXPECT_TRUE(roll.Rows()[1].Conflict);
    EXPECT_TRUE(roll.ApproveKey(1));
    EXPECT_FALSE(roll.Rows()[1].Conflict);
}
