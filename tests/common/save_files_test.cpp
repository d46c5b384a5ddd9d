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
// left behind (the writer's own name: a dot, the target's name,
// ".streamlab-" and six characters) go; a save another copy is making now,
// the files themselves and anything merely named alike, such as a user's
// own backup, stay.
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
        { ".login.psw.streamlab-AbCdEf", before, true },
        { ".net.cfg.streamlab-xq3pz9", before, true },
        { ".login.psw.streamlab-ZzQqWw", after, false }, // another copy saving right now
        { "login.psw", before, false },
        { "net.cfg", before, false },
        { "login.psw.bak", before, false },
        { "login.psw.backup", before, false },
        { "net.cfg.normal", before, false },
        { "login.psw.AbCdEf", before, false },
        { "net.cfg.xqYpzR", before, false },
        { ".login.psw.streamlab-AbCdEfG", before, false },
        { ".login.psw.streamlab-AbCdE", before, false },
        { ".login.psw.streamlab-AbC-dE", before, false },
        { "login.psw.streamlab-AbCdEf", before, false },
        { ".other.cfg.streamlab-AbCdEf", before, false },
        { "net.cfg.241221", before, false },
        { "net.cfg.old123", before, false },
    };
    for (const TCase& c : cases)
        MakeFile(folder, QString::fromLatin1(c.name), c.modified);
    ASSERT_TRUE(folder.mkdir(QStringLiteral(".net.cfg.streamlab-folder")));

    RemoveLeftoverSaveFiles(folder, start);

    for (const TCase& c : cases)
        EXPECT_EQ(!folder.exists(QString::fromLatin1(c.name)), c.removed) << c.name;
    EXPECT_TRUE(folder.exists(QStringLiteral(".net.cfg.streamlab-folder")));

    // A name that differs from a save's only in case is no save's (in a
    // folder of its own: on Windows it would be the same file as the one
    // above).
    QTemporaryDir otherDir;
    const QDir otherFolder(otherDir.path());
    MakeFile(otherFolder, QStringLiteral(".Login.psw.streamlab-AbCdEf"), before);
    RemoveLeftoverSaveFiles(otherFolder, start);
    EXPECT_TRUE(otherFolder.exists(QStringLiteral(".Login.psw.streamlab-AbCdEf")));
}

// By default the line is the start of this program.
TEST(SaveFiles, DefaultLineIsTheProgramsStart)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    MakeFile(
        folder, QStringLiteral(".net.cfg.streamlab-oldAbc"), QDateTime::currentDateTimeUtc().addDays(-1));
    MakeFile(folder, QStringLiteral(".net.cfg.streamlab-newAbc"), QDateTime::currentDateTimeUtc().addSecs(5));
    RemoveLeftoverSaveFiles(folder);
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden),
        QStringList { QStringLiteral(".net.cfg.streamlab-newAbc") });
}

} // namespace
