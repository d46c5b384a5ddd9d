#include "users/password_hash.h"
#include "users/user_list.h"
#include "users_test_support.h"

#include <QDir>
#include <QProcess>

namespace {

struct TRun {
    int exitCode;
    QString errors;
};

class StreamlabPasswd : public TUsersTest {
protected:
    // Runs the tool in the working directory with input on its standard input.
    static TRun Run(const QStringList& arguments, const QByteArray& input)
    {
        QProcess process;
        process.setWorkingDirectory(QDir::currentPath());
        process.start(QStringLiteral(STREAMLAB_PASSWD), arguments);
        EXPECT_TRUE(process.waitForStarted());
        process.write(input);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        return { process.exitCode(), QString::fromUtf8(process.readAllStandardError()) };
    }
};

TEST_F(StreamlabPasswd, CreatesTheFileWithAHash)
{
    const TRun run = Run({ QStringLiteral("demo") }, "k7Qx9pLm2a\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

    const TUserList list = LoadUserList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Name, "demo");
    EXPECT_TRUE(IsPasswordHash(list[0].Stored));
    EXPECT_TRUE(VerifyPassword(list[0].Stored, "k7Qx9pLm2a"));
    EXPECT_TRUE(ReadLoginFile().ends_with("\r\n"));
    EXPECT_EQ(ReadLoginFile().find("k7Qx9pLm2a"), std::string::npos);
}

TEST_F(StreamlabPasswd, ReplacesTheFirstEntryAndKeepsEveryOtherLine)
{
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("class")));
    QDir::setCurrent(QStringLiteral("class"));
    WriteLoginFile("note\nDemo=old\n\nother=clear\ndemo=second\n");
    QDir::setCurrent(QStringLiteral(".."));

    const TRun run = Run({ QStringLiteral("Иван"), QStringLiteral("class/login.psw") }, "пароль\r\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const TRun again = Run({ QStringLiteral("DEMO"), QStringLiteral("class/login.psw") }, "new");
    ASSERT_EQ(again.exitCode, 0) << again.errors.toStdString();

    const TUserList list = LoadUserList(QStringLiteral("class/login.psw"));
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
        { {}, "pw\n", 2, "usage: streamlab-passwd NAME [FILE]" },
        { { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }, "pw\n", 2, "usage:" },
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

} // namespace
