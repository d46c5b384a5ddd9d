#include "tests/support/hostile_files.h"
#include "users/password_hash.h"
#include "users/user_list.h"
#include "users_test_support.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <iostream>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Run fills this by position, so errors must stay ahead of output: both are QString, and a swap
// would compile unnoticed.
struct TRun {
    int exitCode;
    QString errors;
    QString output;
};

class StreamlabPasswd : public TUsersTest {
protected:
    // Runs the tool in the working directory with input on its standard
    // input, speaking language.
    static TRun Run(const QStringList& arguments, const QByteArray& input, const char* language = "en")
    {
        QProcess process;
        process.setWorkingDirectory(QDir::currentPath());
        // The --lang pair goes ahead of the caller's arguments, so a case that brings its own
        // --lang puts a second one on the command line.
        process.start(QStringLiteral(STREAMLAB_PASSWD),
            QStringList { QStringLiteral("--lang"), QString::fromLatin1(language) } + arguments);
        EXPECT_TRUE(process.waitForStarted());
        process.write(input);
        // The channel closes once the input has been written. The tool then sees the end of input,
        // which is what ends a password without a line break, such as "new".
        process.closeWriteChannel();
        // The limit is in milliseconds. EXPECT is used because the ASSERT macros return without a
        // value and so cannot stand in a function that returns a TRun.
        EXPECT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        return { process.exitCode(), QString::fromUtf8(process.readAllStandardError()),
            QString::fromUtf8(process.readAllStandardOutput()) };
    }

    // A pseudo-terminal whose other side is the tool's standard input, as
    // when a person types at its prompts; terminal is the side the test types on.
    static void AttachTerminal(QProcess& process, int& terminal)
    {
        terminal = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(terminal, 0);
        ASSERT_EQ(grantpt(terminal), 0);
        ASSERT_EQ(unlockpt(terminal), 0);
        process.setStandardInputFile(QString::fromLocal8Bit(ptsname(terminal)));
    }
};

TEST_F(StreamlabPasswd, CreatesTheFileWithAHash)
{
    const TRun run = Run({ QStringLiteral("demo") }, "k7Qx9pLm2a\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

    const TUserList list = LoadUserList();
    // A failed ASSERT leaves the test here, before list[0] would reach into an empty list.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Name, "demo");
    EXPECT_TRUE(IsPasswordHash(list[0].Stored));
    EXPECT_TRUE(VerifyPassword(list[0].Stored, "k7Qx9pLm2a"));
    EXPECT_TRUE(ReadLoginFile().ends_with("\r\n"));
    // The clear password may not turn up anywhere in the raw bytes, not just outside the parsed
    // entry.
    EXPECT_EQ(ReadLoginFile().find("k7Qx9pLm2a"), std::string::npos);
}

TEST_F(StreamlabPasswd, ReplacesTheFirstEntryAndKeepsEveryOtherLine)
{
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("class")));
    // WriteLoginFile takes no path and writes login.psw in the current directory, so the test
    // steps into the folder and back out. The tool is then given the path class/login.psw.
    QDir::setCurrent(QStringLiteral("class"));
    // The list mixes what a rewrite could lose: a line without "=", a blank line, bare \n line
    // ends and two names that differ only in case.
    WriteLoginFile("note\nDemo=old\n\nother=clear\ndemo=second\n");
    QDir::setCurrent(QStringLiteral(".."));

    const TRun run = Run({ QStringLiteral("Иван"), QStringLiteral("class/login.psw") }, "пароль\r\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // DEMO matches the first line, Demo=old, in spite of the case. That line takes the new
    // spelling and a hash, while the later demo=second stays.
    const TRun again = Run({ QStringLiteral("DEMO"), QStringLiteral("class/login.psw") }, "new");
    ASSERT_EQ(again.exitCode, 0) << again.errors.toStdString();

    const TUserList list = LoadUserList(QStringLiteral("class/login.psw"));
    // Four entries out of six lines: DEMO, other, demo and the added Иван. The line "note" and the
    // blank one are no entries, though the file keeps them.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].Name, "DEMO");
    EXPECT_TRUE(VerifyPassword(list[0].Stored, "new"));
    EXPECT_EQ(list[1].Name, "other");
    EXPECT_EQ(list[1].Stored, "clear");
    EXPECT_EQ(list[2].Name, "demo");
    EXPECT_EQ(list[2].Stored, "second");
    EXPECT_EQ(list[3].Name, "\xc8\xe2\xe0\xed") << "the name in Windows-1251";
    EXPECT_TRUE(VerifyPassword(list[3].Stored, "\xef\xe0\xf0\xee\xeb\xfc")) << "the password in Windows-1251";

    QDir::setCurrent(QStringLiteral("class"));
    const std::string text = ReadLoginFile();
    // Bare \n line ends come back as \r\n, and the replaced entry keeps its place below "note"
    // instead of moving to the end.
    EXPECT_TRUE(text.starts_with("note\r\nDEMO=$argon2id$")) << text;
    EXPECT_NE(
        text.find("\r\n\r\nother=clear\r\ndemo=second\r\n\xc8\xe2\xe0\xed=$argon2id$"), std::string::npos);
}

TEST_F(StreamlabPasswd, RefusesBadInputWithAMessageAndLeavesTheFile)
{
    WriteLoginFile("alice=x\r\n");
    struct TCase {
        QStringList arguments;
        QByteArray input;
        int exitCode;
        const char* message;
    };
    const TCase cases[] = {
        { {}, "pw\n", 2, "See streamlab-passwd --help" },
        { { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }, "pw\n", 2,
            "See streamlab-passwd --help" },
        { { QStringLiteral("--bogus"), QStringLiteral("bob") }, "pw\n", 2,
            "streamlab-passwd: Unknown option 'bogus'.\nSee streamlab-passwd --help\n" },
        { { QStringLiteral("-x"), QStringLiteral("bob") }, "pw\n", 2, "Unknown option 'x'." },
        { { QString() }, "pw\n", 1, "the user name is empty" },
        { { QStringLiteral("bob") }, QByteArray("p\0w\n", 4), 1, "the password may not contain a byte 0" },
        { { QStringLiteral("bob") }, "p\rw\n", 1, "the password may not contain a line break" },
        { { QStringLiteral("a=b") }, "pw\n", 1, "a name may not contain \"=\"" },
        { { QStringLiteral("日本") }, "pw\n", 1, "the name holds characters that Windows-1251 lacks" },
        { { QStringLiteral("bob") }, "", 1, "no password on standard input" },
        { { QStringLiteral("bob") }, "\n", 1, "the password is empty" },
        { { QStringLiteral("bob") }, "日本\n", 1, "the password holds characters that Windows-1251 lacks" },
        { { QStringLiteral("bob"), QStringLiteral("missing/login.psw") }, "pw\n", 1, "Cannot create file" },
        { { QStringLiteral("bob"), QStringLiteral(".") }, "pw\n", 1, "Cannot open file" },
    };
    for (const TCase& c : cases) {
        const TRun run = Run(c.arguments, c.input);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.message))) << run.errors.toStdString();
    }
    EXPECT_EQ(ReadLoginFile(), "alice=x\r\n");
}

// Without --lang the tool speaks the desktop's language: Russian in the C
// locale, as here.
TEST_F(StreamlabPasswd, SpeaksTheChosenLanguage)
{
    WriteLoginFile("alice=x\r\n");
    struct TCase {
        QStringList arguments;
        QByteArray input;
        const char* language;
        int exitCode;
        const char* output;
        const char* errors;
    };
    // The cases share one file and run in order. The first "pw" case adds bob, so the one after it
    // finds him and reports a replaced password; swapping the two would fail both.
    const TCase cases[] = {
        { { QStringLiteral("--help") }, "", "ru", 0, "Имя пользователя.", "" },
        { { QStringLiteral("--help") }, "", "en", 0, "The user's name.", "" },
        { { QStringLiteral("bob") }, "\n", "ru", 1, "", "streamlab-passwd: пароль пуст" },
        { { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }, "", "ru", 2, "",
            "нужны ИМЯ и не больше одного ФАЙЛА" },
        { { QStringLiteral("--bogus") }, "", "ru", 2, "", "Неизвестный параметр «bogus»." },
        { { QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("bob") }, "pw\n", "ru", 2, "",
            "--lang: нет языка \"de\" (есть ru и en)." },
        { { QStringLiteral("bob") }, "pw\n", "ru", 0, "Пользователь добавлен: bob", "" },
        { { QStringLiteral("bob") }, "pw\n", "en", 0, "Password replaced for bob", "" },
    };
    for (const TCase& c : cases) {
        const TRun run = Run(c.arguments, c.input, c.language);
        // The brackets build a std::string first. Without them c.language + ": " would add two
        // pointers, which does not compile.
        const std::string shown = c.language + (": " + c.arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(run.exitCode, c.exitCode) << shown << "\n" << run.errors.toStdString();
        EXPECT_TRUE(run.output.contains(QString::fromUtf8(c.output))) << shown << "\n"
                                                                      << run.output.toStdString();
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.errors))) << shown << "\n"
                                                                      << run.errors.toStdString();
    }

    // Run would pass --lang, so this start goes around it.
    QProcess process;
    process.start(QStringLiteral(STREAMLAB_PASSWD), { QStringLiteral("--help") });
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_TRUE(
        QString::fromUtf8(process.readAllStandardOutput()).contains(QStringLiteral("Имя пользователя.")));
}

// --help and --version print and touch no file, wherever they stand.
TEST_F(StreamlabPasswd, HelpAndVersionPrintAndTouchNothing)
{
    WriteLoginFile("alice=x\r\n");
    struct TCase {
        QStringList arguments;
        const char* output;
    };
    // The options also stand after a name and a file, where a tool that worked through its
    // arguments in order could already have begun to write. The file new.psw must not appear.
    const TCase cases[] = {
        { { QStringLiteral("--help") }, "--stdin" },
        { { QStringLiteral("bob"), QStringLiteral("-h") }, "[options] NAME [FILE]" },
        { { QStringLiteral("--version") }, "streamlab-passwd " STREAMLAB_VERSION "\n" },
        { { QStringLiteral("bob"), QStringLiteral("new.psw"), QStringLiteral("--version") },
            STREAMLAB_VERSION },
    };
    for (const TCase& c : cases) {
        // A usable password is on offer, so a tool that went on after printing would have what it
        // needs to change the file.
        const TRun run = Run(c.arguments, "pw\n");
        EXPECT_EQ(run.exitCode, 0) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.output.contains(QString::fromUtf8(c.output))) << run.output.toStdString();
        EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();
    }
    EXPECT_EQ(ReadLoginFile(), "alice=x\r\n");
    // Hidden is asked for too, so that a leftover temporary file whose name starts with a dot
    // would be listed.
    EXPECT_EQ(QDir().entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("login.psw") });
}

// What follows a byte 0 is never read, and written back unchanged; a new
// file is its owner's only, a replaced one keeps its mode.
TEST_F(StreamlabPasswd, KeepsWhatFollowsAByteZeroAndTheFilesMode)
{
    // The length is needed because the text starts with a byte 0: 1 for that byte, 11 for
    // "later=clear" and 2 for the line end make 14.
    const std::string tail("\0later=clear\r\n", 14);
    WriteLoginFile("alice=x\r\n" + tail);
    // Qt reports the rights of the owner and of the current user separately, here for the same
    // person, so both sets must be named for the comparison below to hold. The group's read right
    // tells a kept mode from the owner-only mode of a new file.
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
        | QFileDevice::WriteUser | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(QStringLiteral("login.psw"), mode));
    const TRun run = Run({ QStringLiteral("bob") }, "pw\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const std::string text = ReadLoginFile();
    EXPECT_TRUE(text.starts_with("alice=x\r\nbob=$argon2id$")) << text;
    // The new entry goes in ahead of the byte 0. Behind it, the entry would lie in the part that
    // is never read.
    EXPECT_TRUE(text.ends_with("\r\n" + tail)) << text;
    EXPECT_EQ(QFileInfo(QStringLiteral("login.psw")).permissions(), mode);

    ASSERT_EQ(Run({ QStringLiteral("bob"), QStringLiteral("new.psw") }, "pw\n").exitCode, 0);
    EXPECT_EQ(QFileInfo(QStringLiteral("new.psw")).permissions(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
}

// On a terminal the password is asked for twice, unless --stdin takes one
// line as it comes.
TEST_F(StreamlabPasswd, ReadsATerminalTwiceOrOnceWithStdin)
{
    struct TCase {
        QStringList arguments;
        QByteArray typed;
        const char* password;
    };
    const TCase cases[] = {
        { { QStringLiteral("bob") }, "first\nfirst\n", "first" },
        { { QStringLiteral("--stdin"), QStringLiteral("bob") }, "second\n", "second" },
    };
    for (const TCase& c : cases) {
        int terminal = -1;
        QProcess process;
        ASSERT_NO_FATAL_FAILURE(AttachTerminal(process, terminal));
        process.start(QStringLiteral(STREAMLAB_PASSWD), c.arguments);
        ASSERT_TRUE(process.waitForStarted());
        ASSERT_EQ(
            write(terminal, c.typed.constData(), static_cast<std::size_t>(c.typed.size())), c.typed.size());
        EXPECT_TRUE(process.waitForFinished(30000));
        close(terminal);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        const TUserList list = LoadUserList();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_TRUE(VerifyPassword(list[0].Stored, c.password)) << c.password;
    }
}

// What is typed at the prompts never shows on the terminal, even when it
// is typed the moment a prompt appears.
TEST_F(StreamlabPasswd, ThePasswordIsNotShownOnTheTerminal)
{
    int terminal = -1;
    QProcess process;
    ASSERT_NO_FATAL_FAILURE(AttachTerminal(process, terminal));
    process.setReadChannel(QProcess::StandardError);
    process.start(QStringLiteral(STREAMLAB_PASSWD),
        { QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("bob") });
    ASSERT_TRUE(process.waitForStarted());
    QByteArray prompts;
    for (const QByteArray& typed : { QByteArray("hidden1\n"), QByteArray("hidden1\n") }) {
        const int seen = static_cast<int>(prompts.count("assword"));
        const QDeadlineTimer deadline(30000);
        while (prompts.count("assword") == seen && !deadline.hasExpired()
            && process.state() == QProcess::Running) {
            process.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
            prompts += process.readAllStandardError();
        }
        ASSERT_GT(prompts.count("assword"), seen) << prompts.toStdString();
        ASSERT_EQ(write(terminal, typed.constData(), static_cast<std::size_t>(typed.size())), typed.size());
    }
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    ASSERT_EQ(fcntl(terminal, F_SETFL, O_NONBLOCK), 0);
    char shown[256];
    const ssize_t got = read(terminal, shown, sizeof shown);
    close(terminal);
    EXPECT_EQ(QByteArray(shown, got > 0 ? static_cast<qsizetype>(got) : 0).count("hidden"), 0);
}

// The file is read again once the password has been typed: what another
// program wrote to it while the prompt waited is kept.
TEST_F(StreamlabPasswd, KeepsWhatChangedWhileThePasswordWasTyped)
{
    WriteLoginFile("alice=x\r\n");
    int terminal = -1;
    QProcess process;
    ASSERT_NO_FATAL_FAILURE(AttachTerminal(process, terminal));
    process.setReadChannel(QProcess::StandardError);
    process.start(QStringLiteral(STREAMLAB_PASSWD), { QStringLiteral("bob") });
    ASSERT_TRUE(process.waitForStarted());
    QByteArray prompt;
    const QDeadlineTimer deadline(30000);
    // The C locale's language, Russian.
    while (!prompt.contains("Пароль: ") && process.state() == QProcess::Running && !deadline.hasExpired()) {
        process.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        prompt += process.readAllStandardError();
    }
    ASSERT_TRUE(prompt.contains("Пароль: ")) << prompt.toStdString();

    WriteLoginFile("alice=x\r\ncarol=y\r\n");
    const QByteArray typed = "pw\npw\n";
    ASSERT_EQ(write(terminal, typed.constData(), static_cast<std::size_t>(typed.size())), typed.size());
    EXPECT_TRUE(process.waitForFinished(30000));
    close(terminal);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    const TUserList list = LoadUserList();
    ASSERT_EQ(list.size(), 3u) << ReadLoginFile();
    EXPECT_EQ(list[0].Name, "alice");
    EXPECT_EQ(list[1].Name, "carol");
    EXPECT_EQ(list[1].Stored, "y");
    EXPECT_EQ(list[2].Name, "bob");
    EXPECT_TRUE(VerifyPassword(list[2].Stored, "pw"));
}

// A process file-size limit makes the save fail with a message, instead of
// killing the program halfway.
TEST_F(StreamlabPasswd, FileSizeLimitFailsTheSaveWithAMessage)
{
    WriteLoginFile("alice=x\r\n");
    QProcess process;
    // The modifier runs in the child before the tool starts, so the limit binds the tool and not
    // the test program.
    process.setChildProcessModifier([] {
        rlimit small {};
        getrlimit(RLIMIT_FSIZE, &small);
        // The old list of 9 bytes fits into 16, but the new one cannot: "bob=$argon2id$" alone
        // adds 14. Only the soft limit is lowered; the hard one stays as getrlimit reported it.
        small.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &small);
    });
    process.start(QStringLiteral(STREAMLAB_PASSWD), { QStringLiteral("bob") });
    ASSERT_TRUE(process.waitForStarted());
    process.write("pw\n");
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    // Writing past the limit raises SIGXFSZ, which by default ends the process. A normal exit
    // shows that the tool got the error from the write instead.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(errors.contains(
        QStringLiteral("Stream write error.\nThe file \"%1\" could not be written: File too large")
            .arg(QDir::toNativeSeparators(QDir::current().absoluteFilePath(QStringLiteral("login.psw"))))))
        << errors.toStdString();
    EXPECT_EQ(ReadLoginFile(), "alice=x\r\n");
    // The failed save may leave no partly written file beside the list either.
    EXPECT_EQ(QDir().entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("login.psw") });
}

// A link, a FIFO, a device or a huge file in place of the list:
// refused before the password is asked for, with the file and the reason,
// and nothing written, for root (sudo) and for another user alike.
TEST_F(StreamlabPasswd, RefusesWhatIsNoPlainListAtOnce)
{
    constexpr uid_t kNobody = 65534;
    const bool root = geteuid() == 0;
    if (root) {
        // Qt keeps one hex digit each for owner, user, group and other, so 0x7777 is mode 0777.
        // The other user can then enter the folder and write there, and a refusal must come from
        // the file itself.
        ASSERT_TRUE(QFile::setPermissions(m_dir.path(), QFileDevice::Permissions(0x7777)));
    }
    WriteLoginFile("teacher=$argon2id$x\r\n");
    // The real list moves aside to serve as the target handed to MakeHostileFile; a write that
    // followed a link would change it.
    ASSERT_TRUE(QFile::rename(QStringLiteral("login.psw"), QStringLiteral("teacher.psw")));
    // The build tree may lie in a folder the other user cannot enter (a home
    // folder of mode 0700); a copy in the test's own folder it can run.
    const QString tool = m_dir.filePath(QStringLiteral("streamlab-passwd"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(STREAMLAB_PASSWD), tool));
    ASSERT_TRUE(QFile::setPermissions(tool,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
            | QFileDevice::ExeOther));
    // The suppressions file lies in the source tree too; the tool loads no
    // library it is for.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LSAN_OPTIONS"));
    for (const THostileFile& hostile : HostileFiles()) {
        for (const bool asNobody : { false, true }) {
            // Only root can switch to another user, so without it each kind is tried once, as the
            // user running the test.
            if (asNobody && !root)
                continue;
            SCOPED_TRACE(std::string(hostile.kind) + (asNobody ? ", as another user" : ""));
            if (!MakeHostileFile(hostile.kind, QStringLiteral("login.psw"),
                    QDir::current().absoluteFilePath(QStringLiteral("teacher.psw")))) {
                std::cout << "[ SKIPPED  ] " << hostile.kind
                          << ": this machine does not let the test make it\n";
                continue;
            }
            QProcess process;
            process.setWorkingDirectory(QDir::currentPath());
            process.setProcessEnvironment(environment);
            if (asNobody) {
                process.setChildProcessModifier([] {
                    // The order matters: once setuid has given up root, the groups could no longer
                    // be changed. On failure _exit ends the child without running the exit
                    // handlers it inherited, and the code 99 fails the check for 1.
                    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
                        _exit(99);
                });
            }
            // Standard input stays open: a tool that asked for the password
            // would wait, and the deadline would tell.
            process.start(tool, { QStringLiteral("bob") });
            ASSERT_TRUE(process.waitForStarted());
            ASSERT_TRUE(process.waitForFinished(30000));
            const QString errors = QString::fromUtf8(process.readAllStandardError());
            EXPECT_EQ(process.exitCode(), 1);
            EXPECT_TRUE(errors.contains(QStringLiteral("Cannot open file \"%1\". ")
                                            .arg(QDir::toNativeSeparators(QDir::current().absoluteFilePath(
                                                QStringLiteral("login.psw"))))))
                << errors.toStdString();
            EXPECT_TRUE(errors.contains(QString::fromUtf8(hostile.reason))) << errors.toStdString();
            QFile victim(QStringLiteral("teacher.psw"));
            ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
            // Read through its own name, the target must hold the same bytes as before the run.
            EXPECT_EQ(victim.readAll(), "teacher=$argon2id$x\r\n");
            // Frees the name for the next round. For a link this removes the link and leaves its
            // target.
            QFile::remove(QStringLiteral("login.psw"));
        }
    }
}

} // namespace
