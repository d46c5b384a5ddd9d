#include "common/file_io.h"
#include "core/lesson_file.h"
#include "net/capture_reader.h"
#include "net/capture_writer.h"
#include "net/ipv4_udp_frame.h"
#include "tests/support/owner_only.h"
#include "tests/support/wine_skip.h"
#include "users/password_hash.h"
#include "users/user_list.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

using namespace std::string_literals;

// The files one copy writes and another reads, whatever system each runs
// on: their every byte is pinned here, so that a copy on Windows and one on
// Linux write the same bytes (no line break or encoding of the system's
// own) and read each other's.

namespace {

class SharedFiles : public ::testing::Test {
protected:
    QString Path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    static std::string Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>"s;
    }

    static void Put(const QString& path, const std::string& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
    }

    QTemporaryDir m_dir;
};

// Little-endian fields of a capture file.
std::uint32_t U32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

// A login.psw as a teacher's copy leaves it: the names in Windows-1251
// ("Иван"), Argon2id hashes of "Пароль" and "Secret", CR LF after every
// line.
const std::string kLoginFile = "\xC8\xE2\xE0\xED=$argon2id$v=19$m=65536,t=2,p=1$BMFferk/AI8IUWMBDMP8Fw$"
                               "8T96VHGNmVp1pQOrfZ1Xf+MHnv8DOXE9CsLrhZtJEM4\r\n"
                               "Alice=$argon2id$v=19$m=65536,t=2,p=1$9CWItJs6lardj7uYSwtAWA$"
                               "4rElFbusWuEhkknL3tuw7YNgxMRDgGadgzseZvlOwks\r\n";

TEST_F(SharedFiles, ALoginFileLetsItsUsersInAndIsWrittenBackByteForByte)
{
    InitPasswordHashing();
    const QString path = Path("login.psw");
    Put(path, kLoginFile);
    const TUserList users = LoadUserList(path);
    ASSERT_EQ(users.size(), 2u);
    const auto ivan = FindUser(users, "\xE8\xE2\xE0\xED"); // "иван"
    ASSERT_TRUE(ivan.has_value());
    EXPECT_TRUE(VerifyPassword(ivan->Stored, "\xCF\xE0\xF0\xEE\xEB\xFC")); // "Пароль"
    EXPECT_TRUE(VerifyPassword(users[1].Stored, "Secret"));

    const TUserFile file = LoadUserFile(path);
    SaveUserList(file.Rows, file.Rest, path);
    EXPECT_EQ(Bytes(path), kLoginFile);

    // A user added here gets one more line of the same form.
    std::vector<TUserRow> rows = LoadUserFile(path).Rows;
    rows.emplace_back(TUserEntry { "\xCF\xB8\xF2\xF0", "" }, false); // "Пётр"
    rows.back().NewPassword = "\xEF\xE0\xF0\xEE\xEB\xFC"; // "пароль"
    SaveUserList(rows, {}, path);
    const std::string saved = Bytes(path);
    ASSERT_TRUE(saved.starts_with(kLoginFile + "\xCF\xB8\xF2\xF0=$argon2id$v=19$")) << saved;
    EXPECT_TRUE(saved.ends_with("\r\n"));
    EXPECT_EQ(saved.find('\r', kLoginFile.size()), saved.size() - 2) << "one line more";
}

// A new login.psw is its owner's alone (on Windows by its access list), and
// stays so when it is written again.
TEST_F(SharedFiles, ANewLoginFileIsItsOwnersAlone)
{
    InitPasswordHashing();
    const QString path = Path("login.psw");
    std::vector<TUserRow> rows;
    rows.emplace_back(TUserEntry { "Alice", "Secret" }, false);
    SaveUserList(rows, {}, path);
    const bool newFileIsTheOwners = OnlyTheOwnerMayOpen(path);
    SaveUserList(LoadUserFile(path).Rows, {}, path);
    EXPECT_TRUE(VerifyPassword(LoadUserList(path).at(0).Stored, "Secret"));
    SKIP_UNDER_WINE(kWineKeepsNoAccessList);
    EXPECT_TRUE(newFileIsTheOwners);
    EXPECT_TRUE(OnlyTheOwnerMayOpen(path));
}

// A practicum lesson is UTF-8 with LF line ends on every system; the file a
// teacher's copy saves holds exactly the text, and a file an editor gave
// CR LF and a byte-order mark reads as the same lesson.
TEST_F(SharedFiles, APracticumLessonHasTheSameBytesOnEverySystem)
{
    TLesson lesson;
    lesson.Title = "Урок 5";
    for (int i = 0; i < 16; ++i)
        lesson.Salt.push_back(static_cast<char>(i));
    TTaskSpec find { TTaskKind::FindStart, 3 };
    find.Length = 24;
    find.AnswerHash = std::string(32, '\xAB');
    lesson.Tasks = { { { TTaskKind::RegisterStep, 2, 17 } }, { find, "Передача в 10:15" } };
    const std::string expected = "Streamlab practicum 1\n"
                                 "title=Урок 5\n"
                                 "salt=000102030405060708090a0b0c0d0e0f\n"
                                 "\n[task]\nkind=register-step\npoints=2\nseed=17\neach-student=no\n"
                                 "\n[task]\nkind=find-start\npoints=3\nnote=Передача в 10:15\nlength=24\n"
                                 "hash=abababababababababababababababababababababababababababababababab\n";
    const QString path = Path("урок.practicum");
    WriteFileAtomic(path, WriteLesson(lesson));
    EXPECT_EQ(Bytes(path), expected);

    std::string edited = "\xEF\xBB\xBF";
    for (const char c : expected)
        edited += c == '\n' ? "\r\n"s : std::string(1, c);
    Put(path, edited);
    const TLesson back = ReadLesson(ReadWholeFile(path));
    EXPECT_EQ(back.Title, lesson.Title);
    EXPECT_EQ(back.Salt, lesson.Salt);
    ASSERT_EQ(back.Tasks.size(), 2u);
    EXPECT_EQ(back.Tasks[1].Note, lesson.Tasks[1].Note);
    EXPECT_EQ(back.Tasks[1].Spec.AnswerHash, find.AnswerHash);
}

// A recording is a classic pcap file in the little-endian order both
// systems write, its records raw IPv4 (LINKTYPE_RAW): the header and every
// record's lengths and bytes are exact, whatever bytes a datagram holds
// (line breaks and the DOS end-of-file mark 0x1A included, which a file in
// text mode would change).
TEST_F(SharedFiles, ARecordingHasTheBytesEveryReaderExpects)
{
    const TEndpoint teacher { 0xC6120001, 40001 }; // 198.18.0.1
    const TEndpoint student { 0xC6120002, 7705 };
    const std::string payloads[] = { "s1", "c\x05\x00\r\n\x1A\x00\n"s, "s0" };
    const QString path = Path("урок.pcap");
    {
        TCaptureWriter writer(path);
        for (const std::string& payload : payloads)
            writer.Sent(teacher, student, payload);
        writer.Close();
        ASSERT_FALSE(writer.Failed());
    }
    const std::string bytes = Bytes(path);
    EXPECT_EQ(bytes.substr(0, 24),
        "\xD4\xC3\xB2\xA1\x02\x00\x04\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00"
        "\xFF\xFF\x00\x00\x65\x00\x00\x00"s);
    std::size_t at = 24;
    for (const std::string& payload : payloads) {
        SCOPED_TRACE(payload.size());
        ASSERT_LE(at + 16, bytes.size());
        EXPECT_LT(U32(bytes, at + 4), 1'000'000u) << "microseconds";
        const std::string frame = Ipv4UdpFrame(teacher, student, payload);
        EXPECT_EQ(U32(bytes, at + 8), frame.size());
        EXPECT_EQ(U32(bytes, at + 12), frame.size());
        EXPECT_EQ(bytes.substr(at + 16, frame.size()), frame);
        at += 16 + frame.size();
    }
    EXPECT_EQ(bytes.size(), at);
    const auto read = ReadCapture(path);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[1].Payload, payloads[1]);
}

} // namespace
