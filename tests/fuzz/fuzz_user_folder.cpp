// The user folder made at the first start from the desktop menu, over
// whatever already stands at its place in the home folder.
#include "app/user_folder.h"
#include "common/app_error.h"
#include "common/file_io.h"
#include "common/namevalue_file.h"
#include "net/net_config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void WriteBytes(const QString& path, const std::string& bytes)
{
    QFile file(path);
    Check(file.open(QIODevice::WriteOnly)
        && file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()));
}

// What stands at path, as bytes: a link's target, a file's bytes, a
// folder's names and files' bytes.
std::string Snapshot(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return "link:" + info.symLinkTarget().toStdString();
    if (info.isFile())
        return "file:" + ReadWholeFile(path);
    if (!info.isDir())
        return "none";
    std::string shot = "dir:";
    for (const QFileInfo& entry :
        QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        shot += entry.fileName().toStdString() + '=' + Snapshot(entry.filePath()) + ';';
    return shot;
}

} // namespace

// The first byte chooses what stands at ~/Streamlab: nothing, a file, a
// folder with a net.cfg of the further bytes, a link to such a folder, a
// link to nothing. Nothing that stands is touched; where nothing stood the
// folder comes with a net.cfg the program reads; no draft is left behind.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_user_folder";
    static char* argv[] = { name, nullptr };
    static QCoreApplication app(argc, argv);
    if (size == 0)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    const QTemporaryDir home;
    const QTemporaryDir elsewhere;
    const QString folder = UserFolderPath(home.path());
    switch (data[0] % 5) {
    case 1:
        WriteBytes(folder, bytes);
        break;
    case 2:
        Check(QDir().mkdir(folder));
        WriteBytes(QDir(folder).filePath(QStringLiteral("net.cfg")), bytes);
        break;
    case 3:
        WriteBytes(QDir(elsewhere.path()).filePath(QStringLiteral("net.cfg")), bytes);
        Check(QFile::link(elsewhere.path(), folder));
        break;
    case 4:
        Check(QFile::link(QDir(elsewhere.path()).filePath(QStringLiteral("gone")), folder));
        break;
    default:
        break;
    }
    const bool stood = data[0] % 5 != 0;
    const std::string before = Snapshot(folder);
    const std::string beforeElsewhere = Snapshot(elsewhere.path());

    try {
        Check(
            PrepareUserFolder(home.path(), QStringLiteral("/usr/share/doc/streamlab/guide.ru.md")) == folder);
        if (!stood) {
            TNetSettings settings;
            ReadNetSettings(TNameValueList::Load(QDir(folder).filePath(QStringLiteral("net.cfg"))), settings);
            Check(settings.HostPort == 7705 && settings.ServerPort == 7705);
        }
    } catch (const TAppError& error) {
        Check(stood && !error.Message().isEmpty());
    }
    if (stood)
        Check(Snapshot(folder) == before);
    Check(Snapshot(elsewhere.path()) == beforeElsewhere);
    // A link to nothing is a "system" entry to QDir.
    const QStringList left
        = QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    Check(left.size() == 1);
    return 0;
}
