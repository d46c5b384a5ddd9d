// The program's --new-key, run as the teacher runs it: a second process
// in a folder of its own.
#include "net/lesson_key.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TRun {
    int ExitCode = -1;
    QString Output;
    QString Error;
};

TRun RunStreamlab(const QStringList& arguments)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("ru"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(STREAMLAB_PATH), arguments + QStringList { QStringLiteral("--lang"), QStringLiteral("ru") });
    if (!program.waitForFinished(60000))
        return {};
    return { program.exitCode(), QString::fromLocal8Bit(program.readAllStandardOutput()),
        QString::fromLocal8Bit(program.readAllStandardError()) };
}

QFileDevice::Permissions OthersAndGroup(const QString& path)
{
    return QFileInfo(path).permissions()
        & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
            | QFileDevice::WriteOther | QFileDevice::ExeOther);
}

TEST(NewKey, MakesAnOwnerOnlyKeyAndPrintsItsKeyAndFingerprint)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("учитель.key"));
    const TRun made = RunStreamlab({ QStringLiteral("--new-key"), path });
    ASSERT_EQ(made.ExitCode, 0) << made.Error.toStdString();
    const TPublicKey key = PublicKeyOf(LoadKeySeed(path));
    EXPECT_EQ(OthersAndGroup(path), QFileDevice::Permissions());
    const QStringList lines = made.Output.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << made.Output.toStdString();
    EXPECT_EQ(lines[0], QString::fromLatin1(KeyHex(key)));
    EXPECT_TRUE(lines[1].endsWith(QString::fromLatin1(KeyFingerprint(key)))) << lines[1].toStdString();
}

// A key that is there stays: every student's TrustKey names it. With
// --force it is replaced, and a file that others could read before is
// owner-only afterwards.
TEST(NewKey, AKeyThatIsThereIsReplacedOnlyWhenForced)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("teacher.key"));
    ASSERT_EQ(RunStreamlab({ QStringLiteral("--new-key"), path }).ExitCode, 0);
    const TKeySeed first = LoadKeySeed(path);

    const TRun refused = RunStreamlab({ QStringLiteral("--new-key"), path });
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_TRUE(refused.Error.contains(QStringLiteral("--force"))) << refused.Error.toStdString();
    EXPECT_TRUE(refused.Output.isEmpty());
    EXPECT_EQ(LoadKeySeed(path), first);

    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
            | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const TRun forced = RunStreamlab({ QStringLiteral("--new-key"), path, QStringLiteral("--force") });
    ASSERT_EQ(forced.ExitCode, 0) << forced.Error.toStdString();
    EXPECT_EQ(OthersAndGroup(path), QFileDevice::Permissions());
    EXPECT_NE(LoadKeySeed(path), first);
}

} // namespace
