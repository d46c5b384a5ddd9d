#include "app/command_line.h"
#include "app/user_folder.h"
#include "common/app_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct TParseCase {
    const char* name;
    QStringList arguments;
    std::optional<int> exitStatus;
    const char* output; // contained in the standard output
    const char* error; // contained in the standard error
    const char* folder;
    bool userFolder;
    const char* newKeyFile = "";
    bool replaceKeyFile = false;
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of TParseCase. A
// failure then shows the row's name instead of the bytes of the struct.
void PrintTo(const TParseCase& c, std::ostream* out)
{
    *out << c.name;
}

class ParseCommandLineTest : public ::testing::TestWithParam<TParseCase> { };

TEST_P(ParseCommandLineTest, ActsOnTheArguments)
{
    const TParseCase& c = GetParam();
    const TCommandLine command
        = ParseCommandLine(QStringList { QStringLiteral("/usr/bin/streamlab") } + c.arguments);
    EXPECT_EQ(command.exitStatus, c.exitStatus);
    // An empty expectation means nothing at all is printed there.
    const auto check = [](const QString& printed, const char* expected) {
        if (*expected == '\0')
            EXPECT_TRUE(printed.isEmpty()) << printed.toStdString();
        else
            EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << printed.toStdString();
    };
    check(command.output, c.output);
    check(command.error, c.error);
    EXPECT_EQ(command.folder, QString::fromUtf8(c.folder));
    EXPECT_EQ(command.userFolder, c.userFolder);
    EXPECT_EQ(command.newKeyFile, QString::fromUtf8(c.newKeyFile));
    EXPECT_EQ(command.replaceKeyFile, c.replaceKeyFile);
}

const QString kDir = QStringLiteral("--dir");

INSTANTIATE_TEST_SUITE_P(Arguments, ParseCommandLineTest,
    ::testing::Values(TParseCase { "none", {}, std::nullopt, "", "", "", false },
        TParseCase { "help", { QStringLiteral("--help") }, 0, "--user-folder", "", "", false },
        TParseCase { "short_help", { QStringLiteral("-h") }, 0, "Usage: streamlab", "", "", false },
        TParseCase { "help_wins_over_a_bad_folder", { QStringLiteral("--help"), kDir, QStringLiteral("/no") },
            0, "--dir <папка>", "", "", false },
        TParseCase { "version", { QStringLiteral("--version") }, 0, "streamlab " STREAMLAB_VERSION "\n", "",
            "", false },
        TParseCase {
            "unknown_option", { QStringLiteral("--colour") }, 2, "", "Unknown option 'colour'", "", false },
        TParseCase { "unknown_option_points_to_the_help", { QStringLiteral("-x") }, 2, "",
            "streamlab: Unknown option 'x'.\nСправка: streamlab --help\n", "", false },
        TParseCase { "dir_without_value", { kDir }, 2, "", "Missing value after '--dir'", "", false },
        TParseCase { "dir_empty", { kDir, QString() }, 2, "", "--dir без имени папки", "", false },
        TParseCase { "dir_twice", { kDir, QStringLiteral("a"), kDir, QStringLiteral("b") }, 2, "",
            "больше одного раза", "", false },
        TParseCase { "dir_and_user_folder", { kDir, QStringLiteral("a"), QStringLiteral("--user-folder") }, 2,
            "", "нельзя задать вместе", "", false },
        TParseCase { "stray_argument", { QStringLiteral("net.cfg") }, 2, "", "лишний аргумент \"net.cfg\"",
            "", false },
        TParseCase {
            "dir", { kDir, QStringLiteral("/srv/Класс 7") }, std::nullopt, "", "", "/srv/Класс 7", false },
        TParseCase {
            "dir_with_equals", { QStringLiteral("--dir=урок") }, std::nullopt, "", "", "урок", false },
        TParseCase { "user_folder", { QStringLiteral("--user-folder") }, std::nullopt, "", "", "", true },
        TParseCase { "new_key", { QStringLiteral("--new-key"), QStringLiteral("учитель.key") }, std::nullopt,
            "", "", "", false, "учитель.key" },
        TParseCase { "new_key_in_a_folder", { kDir, QStringLiteral("a"), QStringLiteral("--new-key=t.key") },
            std::nullopt, "", "", "a", false, "t.key" },
        TParseCase { "new_key_forced", { QStringLiteral("--new-key"), QStringLiteral("t.key"), QStringLiteral("--force") },
            std::nullopt, "", "", "", false, "t.key", true },
        TParseCase { "force_alone", { QStringLiteral("--force") }, 2, "", "только вместе с --new-key", "", false },
        TParseCase { "new_key_without_file", { QStringLiteral("--new-key") }, 2, "",
            "Missing value after '--new-key'", "", false },
        TParseCase { "new_key_empty", { QStringLiteral("--new-key"), QString() }, 2, "",
            "--new-key без имени файла", "", false },
        TParseCase { "new_key_twice",
            { QStringLiteral("--new-key"), QStringLiteral("a"), QStringLiteral("--new-key"),
                QStringLiteral("b") },
            2, "", "больше одного раза", "", false },
        TParseCase { "new_key_and_user_folder",
            { QStringLiteral("--new-key"), QStringLiteral("a"), QStringLiteral("--user-folder") }, 2, "",
            "нельзя задать вместе", "", false },
        TParseCase { "window_system_options_pass",
            { QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("-reverse") }, std::nullopt,
            "", "", "", false }),
    [](const auto& row) { return std::string(row.param.name); });

// --scale takes a factor from 1 to 3, with a point or a comma; anything
// else is refused before a window opens.
TEST(ScaleOption, TakesAFactorFromOneToThree)
{
    // Zero can stand for a refusal because it lies outside the accepted range of 1 to 3. The
    // values 0.9 and 3.01 lie just outside the two ends, which themselves are accepted.
    const struct {
        const char* value;
        double scale; // 0: refused
    } cases[] = {
        { "1.5", 1.5 },
        { "1,5", 1.5 },
        { "1", 1 },
        { "3", 3 },
        { "2.25", 2.25 },
        { "0.9", 0 },
        { "3.01", 0 },
        { "0", 0 },
        { "-2", 0 },
        { "большой", 0 },
        { "nan", 0 },
        { "", 0 },
    };
    for (const auto& c : cases) {
        const TCommandLine command = ParseCommandLine(
            { QStringLiteral("streamlab"), QStringLiteral("--scale"), QString::fromUtf8(c.value) });
        // Exact comparison works because 1.5 and 2.25 have exact binary forms; a factor such as
        // 1.1 would depend on rounding. The "nan" row matters since NaN compares false with both
        // limits, so a test for "below 1 or above 3" would let it through.
        EXPECT_EQ(command.scale, c.scale) << c.value;
        if (c.scale == 0) {
            EXPECT_EQ(command.exitStatus, kUsageExitStatus) << c.value;
            EXPECT_TRUE(command.error.contains(QStringLiteral("--scale"))) << c.value;
        } else {
            EXPECT_FALSE(command.exitStatus.has_value()) << c.value;
        }
    }
    // Without the option scale is 0 as well, so the number alone doesn't tell a refusal from an
    // option not given; exitStatus does.
    EXPECT_EQ(ParseCommandLine({ QStringLiteral("streamlab") }).scale, 0);
    EXPECT_TRUE(ParseCommandLine({ QStringLiteral("streamlab"), QStringLiteral("--help") })
                    .output.contains(QStringLiteral("--scale <коэффициент>")));
}

// Restores the working folder that a test changes.
class WorkingFolderTest : public ::testing::Test {
public:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time m_dir removes it.
    void TearDown() override { QDir::setCurrent(m_previous); }

    QString Path(const QString& name) const { return m_dir.filePath(name); }

private:
    // Read while the fixture is constructed, before the test body can change the folder.
    QString m_previous = QDir::currentPath();
    QTemporaryDir m_dir;
};

TEST_F(WorkingFolderTest, EnteringMakesRelativeNamesReadThere)
{
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("урок 1"))));
    QFile cfg(Path(QStringLiteral("урок 1/net.cfg")));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    cfg.close();

    EnterWorkingFolder(Path(QStringLiteral("урок 1")));
    // A bare name is looked up in the process's working folder, so the empty file is found only if
    // that folder really changed.
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral("net.cfg")));
}

TEST_F(WorkingFolderTest, AMissingFolderOrAFileIsRefusedByName)
{
    QFile file(Path(QStringLiteral("net.cfg")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString before = QDir::currentPath();
    // The first name doesn't exist, the second exists but is a file. Both must be refused, with
    // the full path in the message.
    for (const QString& name : { QStringLiteral("нет такой"), QStringLiteral("net.cfg") }) {
        try {
            EnterWorkingFolder(Path(name));
            ADD_FAILURE() << "entered " << name.toStdString();
        } catch (const TAppError& error) {
            EXPECT_TRUE(error.Message().contains(Path(name))) << error.what();
        }
        // A refusal must leave the working folder as it was, or later relative names would be read
        // from somewhere else.
        EXPECT_EQ(QDir::currentPath(), before);
    }
}

// Root passes every permission check, so as root the folder is entered by
// an unprivileged user in a forked child.
TEST_F(WorkingFolderTest, AFolderWithoutAccessIsRefused)
{
    constexpr uid_t kNobody = 65534;
    const QString closed = Path(QStringLiteral("closed"));
    ASSERT_TRUE(QDir().mkpath(closed));
    // The temporary folder itself stays passable, so only "closed" refuses.
    ASSERT_TRUE(QFile::setPermissions(QFileInfo(closed).path(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ExeGroup
            | QFileDevice::ExeOther));
    // Entering a folder needs the execute permission, which is left out here even for the owner.
    ASSERT_TRUE(QFile::setPermissions(closed, QFileDevice::WriteOwner));
    const bool root = geteuid() == 0;
    if (root) {
        // Makes the child the folder's owner, so that the same owner permissions decide whether
        // the test runs as root or not.
        ASSERT_EQ(chown(closed.toLocal8Bit().constData(), kNobody, kNobody), 0);
    }

    // Giving up root can't be undone within a process, so it happens in a child and the later
    // tests keep their rights.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups.
        if (root && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(99);
        try {
            EnterWorkingFolder(closed);
            _exit(1);
        } catch (const TAppError& error) {
            // _exit skips destructors and exit handlers, so the child neither removes the
            // temporary folder that the parent still uses nor reports test results of its own. The
            // exit status is its only answer.
            _exit(error.Message().contains(QStringLiteral("нет доступа")) ? 0 : 2);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit status to read, so this is checked first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: entered, 2: refused for another reason, 99: no unprivileged user";
}

// The marker keeps a file that can't be opened apart from an empty one, which gives an empty
// array.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(UserFolder, FirstStartMakesAFolderForOneMachine)
{
    QTemporaryDir home;
    const QString guide = QStringLiteral("/usr/share/doc/streamlab/guide.ru.md");
    const QString folder = PrepareUserFolder(home.path(), guide);

    EXPECT_EQ(folder, home.filePath(QStringLiteral("Streamlab")));
    EXPECT_EQ(
        Read(folder + QStringLiteral("/net.cfg")), "Host=localhost\r\nHostPort=7705\r\nServerPort=7705\r\n");
    const QString readMe = QString::fromUtf8(Read(folder + QStringLiteral("/ПРОЧТИ.txt")));
    // The folder to go to for streamlab-passwd as it lies (not "~/...":
    // this home is no user's, and on Windows it is the Documents folder).
    for (const QString& needed : { QStringLiteral("cd %1\n").arg(QDir::toNativeSeparators(folder)),
             QStringLiteral("streamlab-passwd ИМЯ"), QStringLiteral("Host="),
             QStringLiteral("«Сервис» → «Сеть»"), guide })
        EXPECT_TRUE(readMe.contains(needed)) << needed.toStdString();
    // Nothing else: no draft left beside it, no login.psw made for the user.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("Streamlab") });
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
        (QStringList { QStringLiteral("net.cfg"), QStringLiteral("ПРОЧТИ.txt") }));
}

TEST(UserFolder, LaterStartsLeaveTheFolderAsTheUserMadeIt)
{
    QTemporaryDir home;
    const QString folder = PrepareUserFolder(home.path(), QString());
    QFile cfg(folder + QStringLiteral("/net.cfg"));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    cfg.write("Host=192.168.1.12\r\n");
    cfg.close();
    // One file is changed and the other removed, so the second call can neither rewrite nor refill
    // the folder unnoticed.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/ПРОЧТИ.txt")));

    EXPECT_EQ(PrepareUserFolder(home.path(), QString()), folder);
    EXPECT_EQ(Read(folder + QStringLiteral("/net.cfg")), "Host=192.168.1.12\r\n");
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/ПРОЧТИ.txt")));
}

TEST(UserFolder, AHomeThatCannotHoldItIsAnError)
{
    QTemporaryDir home;
    const QString missing = home.filePath(QStringLiteral("gone"));
    EXPECT_THROW(PrepareUserFolder(missing, QString()), TAppError);
    // The missing home itself must not be created on the way to the error.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

} // namespace
