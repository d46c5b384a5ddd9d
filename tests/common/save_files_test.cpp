#include "common/save_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void MakeFile(const QDir& folder, const QString& name, const QDateTime& modified)
{
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Alice=$argon2id$...\r\n");
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

// Only the temporary copies that a killed save of login.psw or net.cfg
// left behind (six letters after the name) go; a save another copy is
// making now, the files themselves and anything merely named alike, such
// as a user's own dated backup, stay.
TEST(SaveFiles, LeftoverTemporaryCopiesOlderThanTheStartAreRemoved)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QDateTime start = QDateTime::currentDateTimeUtc();
    const QDateTime before = start.addSecs(-3600);
    const QDateTime after = start.addSecs(5);
    struct TCase {
        const char* name;
        const QDateTime& modified;
        bool removed;
    };
    const TCase cases[] = {
        { "login.psw.AbCdEf", before, true },
        { "net.cfg.xqYpzR", before, true },
        { "login.psw.ZzQqWw", after, false }, // another copy saving right now
        { "login.psw", before, false },
        { "net.cfg", before, false },
        { "login.psw.bak", before, false },
        { "login.psw.AbCdEfG", before, false },
        { "login.psw.AbCdE", before, false },
        { "login.psw.AbC-dE", before, false },
        { "Login.psw.AbCdEf", before, false },
        { "other.cfg.AbCdEf", before, false },
        { "net.cfg.241221", before, false },
        { "net.cfg.old123", before, false },
        { "login.psw.AbC123", before, false },
    };
    for (const TCase& c : cases)
        MakeFile(folder, QString::fromLatin1(c.name), c.modified);
    ASSERT_TRUE(folder.mkdir(QStringLiteral("net.cfg.folder")));

    RemoveLeftoverSaveFiles(folder, start);

    for (const TCase& c : cases)
        EXPECT_EQ(!folder.exists(QString::fromLatin1(c.name)), c.removed) << c.name;
    EXPECT_TRUE(folder.exists(QStringLiteral("net.cfg.folder")));
}

// By default the line is the start of this program.
TEST(SaveFiles, DefaultLineIsTheProgramsStart)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    MakeFile(folder, QStringLiteral("net.cfg.oldAbc"), QDateTime::currentDateTimeUtc().addDays(-1));
    MakeFile(folder, QStringLiteral("net.cfg.newAbc"), QDateTime::currentDateTimeUtc().addSecs(5));
    RemoveLeftoverSaveFiles(folder);
    EXPECT_EQ(folder.entryList(QDir::Files), QStringList { QStringLiteral("net.cfg.newAbc") });
}

} // namespace
