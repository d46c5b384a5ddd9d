// streamlab-fuzz-corpus FOLDER: writes the seed corpus of every fuzz target
// (FOLDER/<target>/<seed>) with the program's own writers: recordings of a
// lesson, unsigned and signed, as the capture writer makes them, lessons,
// results, keys, net.cfg, login.psw and the rest. tools/fuzz-corpus.sh runs
// it and adds the recordings in pcapng through editcap.
#include "common/win1251.h"
#include "core/answer_hash.h"
#include "core/lesson_file.h"
#include "net/capture_writer.h"
#include "net/datagram_format.h"
#include "net/key_chain.h"
#include "net/lesson_key.h"
#include "net/lesson_signature.h"
#include "users/password_hash.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

QString g_folder;

void Seed(const char* target, const char* name, const std::string& bytes)
{
    const QString folder = g_folder + u'/' + QString::fromLatin1(target);
    QDir().mkpath(folder);
    QFile file(folder + u'/' + QString::fromLatin1(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) {
        std::fprintf(stderr, "cannot write %s/%s\n", target, name);
        std::exit(1);
    }
}

std::string ReadBack(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::exit(1);
    return file.readAll().toStdString();
}

// What a lesson sends: "AB" bit by bit from register 1, then a chat line;
// signed, the chain's own datagrams among them on their clock.
std::vector<std::string> Lesson(bool signedLesson)
{
    std::vector<std::string> plain;
    for (const char c : std::string("AB"))
        for (int bit = 0; bit < 8; ++bit)
            plain.push_back(BitDatagram((c >> bit) & 1));
    plain.push_back(ChatDatagram(ToWin1251(QStringLiteral("Привет класс"))));
    if (!signedLesson)
        return plain;
    TLessonSigner signer(TKeySeed { 5 });
    std::vector<std::string> out;
    auto now = TSigningClock::now();
    for (const std::string& d : plain) {
        signer.Chained(d, now, out);
        now += std::chrono::milliseconds(2);
        signer.Due(now, out);
    }
    for (int i = 0; i < 10; ++i) {
        now += std::chrono::milliseconds(5);
        signer.Due(now, out);
    }
    out.push_back(signer.Signed(ResultDatagram({ 7, 1, true, 3, "petrov" })));
    return out;
}

std::string Recording(bool signedLesson)
{
    const QString path = QDir::temp().filePath(QStringLiteral("streamlab-fuzz-corpus.pcap"));
    {
        TCaptureWriter writer(path, 2);
        for (const std::string& d : Lesson(signedLesson))
            writer.Received({ 0xC6120001, 7705 }, { 0xC6120002, 7705 }, d, true);
        writer.Received({ 0xC6120003, 7705 }, { 0xC6120002, 7705 }, "s1", false);
        writer.Close();
    }
    std::string bytes = ReadBack(path);
    QFile::remove(path);
    return bytes;
}

std::string Joined(const std::vector<std::string>& parts, char between)
{
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : std::string(1, between)) + p;
    return out;
}

TLesson PracticumLesson()
{
    TLesson lesson;
    lesson.Title = "Урок 5: скремблер";
    lesson.Salt = std::string(16, '\x01');
    TTaskSpec start { TTaskKind::FindStart, 5 };
    start.Length = 24;
    start.AnswerHash = AnswerHash(lesson.Salt, "secret sentence of 24 b.");
    TTaskSpec chat { TTaskKind::ReadChat, 4 };
    chat.AnswerHash = AnswerHash(lesson.Salt, "line");
    lesson.Tasks = { { { TTaskKind::RegisterStep, 2, 17 } }, { { TTaskKind::ByteByHand, 3, 4000000000u, true, true } },
        { start, "Передача в 10:15" }, { chat }, { { TTaskKind::FindLoss, 1, 3 } } };
    return lesson;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: streamlab-fuzz-corpus FOLDER\n", stderr);
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    SetPasswordHashCost(CheapestPasswordHashCost());

    const std::string lessonPcap = Recording(false);
    const std::string signedPcap = Recording(true);
    for (const char* target : { "fuzz_capture_reader", "fuzz_capture_flows" }) {
        Seed(target, "lesson.pcap", lessonPcap);
        Seed(target, "signed-lesson.pcap", signedPcap);
    }
    Seed("fuzz_capture_load", "lesson.pcap", '\0' + lessonPcap);
    Seed("fuzz_capture_load", "signed-lesson-cancelled.pcap", '\5' + signedPcap);

    const std::string key = KeyHex(PublicKeyOf(TKeySeed { 5 }));
    const std::string other = KeyHex(PublicKeyOf(TKeySeed { 6 }));
    const std::string seedLine = KeyHex(TKeySeed { 5 }) + "\r\n";
    Seed("fuzz_key_file", "owner-only.key", '\0' + seedLine);
    Seed("fuzz_key_file", "readable-by-others.key", '\4' + seedLine);
    Seed("fuzz_trusted_keys", "two", key + ", " + other);
    Seed("fuzz_trusted_keys", "twice", key + "," + key);
    Seed("fuzz_sequence_store", "lesson_sequence.cfg",
        "; sequence numbers\r\nSent=1799108272452239\r\n" + key + "=1799108271834207 chained\r\n" + other + "=5\r\n");

    const std::vector<std::string> signedLesson = Lesson(true);
    Seed("fuzz_lesson_signature", "signed-lesson", Joined(signedLesson, '\0'));
    Seed("fuzz_lesson_signature", "anchor", signedLesson.front());
    TLessonSigner stranger(TKeySeed { 9 });
    Seed("fuzz_lesson_signature", "single", stranger.Signed(BitDatagram(1)));

    const std::string netCfg = "Host=127.0.0.1\r\nHostPort=7705\r\nServerPort=7705\r\n";
    const std::string signedCfg = "Host=239.1.2.3\r\nHostPort=7705\r\nServerPort=7705\r\nMulticastTTL=1\r\n"
                                  "Interface=eth0\r\nTeacher=198.18.0.1:7710\r\nSignKey=teacher.key\r\nTrustKey="
        + key + "," + other + "\r\n";
    for (const char* target : { "fuzz_namevalue", "fuzz_net_settings", "fuzz_net_settings_save" }) {
        Seed(target, "net.cfg", netCfg);
        Seed(target, "signed-class.cfg", signedCfg);
    }
    // Host cleared in the dialog of a file that names it twice: ports
    // 7705 and 7705, no host, no teacher, then the file.
    Seed("fuzz_net_settings_save", "host-cleared-of-two",
        std::string("\x1E\x19\x1E\x19\0\0", 6) + "Host=a\r\nHost=b\r\n");
    Seed("fuzz_user_folder", "net.cfg-in-folder", '\2' + netCfg);
    Seed("fuzz_user_folder", "file-in-place", '\1' + netCfg);

    const std::string users = ToWin1251(QStringLiteral("учитель=")) + HashPassword("секрет") + "\r\n"
        + ToWin1251(QStringLiteral("ученик=")) + HashPassword("1") + "\r\n";
    Seed("fuzz_user_list", "login.psw", users);
    Seed("fuzz_user_file", "login.psw", users);
    Seed("fuzz_namevalue", "login.psw", users);
    Seed("fuzz_passwd_input", "name-and-password", ToWin1251(QStringLiteral("петров\nсекрет\n")));

    Seed("fuzz_lesson_file", "lesson.txt", WriteLesson(PracticumLesson()));
    Seed("fuzz_result_datagram", "result", ResultDatagram({ 0x01010101, 2, true, 3, "petrov" }));
    const std::string lessonDatagram = LessonDatagram(7710, WriteLesson(PracticumLesson()));
    for (const char* target : { "fuzz_dispatch" }) {
        Seed(target, "bit", BitDatagram(1));
        Seed(target, "chat", ChatDatagram(ToWin1251(QStringLiteral("Привет"))));
        Seed(target, "lesson", lessonDatagram);
        Seed(target, "result", ResultDatagram({ 7, 1, false, 0, "ivanov" }));
        Seed(target, "signed-bit", signedLesson[1]);
    }
    std::string path;
    for (const std::string& d : { BitDatagram(0), BitDatagram(1), ChatDatagram("AB"), signedLesson[1] })
        path += std::string(1, char(d.size())) + std::string(1, char(path.size() % 2)) + d;
    Seed("fuzz_receive_path", "datagrams", '\0' + path);

    // The class roll: a class list, a zero byte, then results each after
    // its length; a received lesson: the lesson file itself.
    std::string results;
    for (const TResultReport& result : { TResultReport { 7, 1, true, 3, "petrov" },
             TResultReport { 7, 2, false, 0, "ivanov" }, TResultReport { 7, 1, true, 3, "stranger" } }) {
        const std::string datagram = ResultDatagram(result);
        results += std::string(1, char(datagram.size())) + datagram;
    }
    Seed("fuzz_class_roll", "list-and-results",
        "First name,Last name,Username,Email address\r\nPetr,Petrov,petrov,petrov@school.example\r\n"
        "Ivan,Ivanov,ivanov,ivanov@school.example\r\n"
            + std::string(1, '\0') + results);
    Seed("fuzz_class_roll", "results", std::string(1, '\0') + results);
    Seed("fuzz_received_lesson", "lesson.txt", WriteLesson(PracticumLesson()));

    std::string bits;
    for (int i = 0; i < 64; ++i)
        bits += char((i * 37) & 0xFF);
    Seed("fuzz_bit_receive", "bits", '\1' + bits);
    Seed("fuzz_bit_tape", "bits", bits);
    Seed("fuzz_chat_receive", "cipher", ChatDatagram("x").substr(3) + ToWin1251(QStringLiteral("Привет класс")));
    Seed("fuzz_hex_reader", "hex", "41 42 0d 0a ff 00");
    Seed("fuzz_int_parse", "number", "-2147483648");
    Seed("fuzz_win1251", "text", ToWin1251(QStringLiteral("Привет, класс! №5 «урок»")));
    Seed("fuzz_command_line", "arguments", std::string("--dir\0/srv/Класс 7\0--lang\0ru\0--scale\0" "1,5", 35));
    Seed("fuzz_command_line", "new-key", std::string("--new-key\0teacher.key\0--force", 29));
    Seed("fuzz_log_windows", "received-chat", '\3' + ToWin1251(QStringLiteral("Привет")));
    Seed("fuzz_log_windows", "input-bytes", std::string("\0AB\r\n", 5));
    Seed("fuzz_log_cipher", "chat-log", '\0' + ToWin1251(QStringLiteral("10:15:01 < Привет\r\n10:15:02 > урок\r\n")));
    return 0;
}
