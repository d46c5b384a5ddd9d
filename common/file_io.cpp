#include "common/file_io.h"

#include "common/app_error.h"
#include "platform/files.h"
#include "platform/system_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

enum class TFileRefusal { SymbolicLink, NotRegular, TooLarge };

// The reason takes the place of the system's text in the message a file
// that cannot be opened gives.
QString RefusalText(TFileRefusal refusal)
{
    const char* reason = nullptr;
    switch (refusal) {
    case TFileRefusal::SymbolicLink:
        reason = QT_TRANSLATE_NOOP("FileIo", "Это символическая ссылка: программа открывает только сам файл");
        break;
    case TFileRefusal::NotRegular:
        reason = QT_TRANSLATE_NOOP("FileIo", "Это не обычный файл, а канал или устройство");
        break;
    case TFileRefusal::TooLarge:
        reason = QT_TRANSLATE_NOOP("FileIo", "Файл больше 64 МБ");
        break;
    }
    return QCoreApplication::translate("FileIo", reason);
}

struct TReadOpening {
    enum class TOutcome { Opened, Refused, Failed };
    TOutcome Outcome = TOutcome::Failed;
    TFileRefusal Refusal = TFileRefusal::NotRegular;
    QString Reason; // the system's text when it failed
};

// Opens the file itself, never through a link, without waiting on a FIFO;
// refuses what is no regular file.
TReadOpening OpenToRead(const QString& path, TSystemFile& file, std::uint64_t& size, unsigned* permissions = nullptr)
{
    TFileStatus status;
    if (const int error = OpenFileToRead(path, file, status))
        return { TReadOpening::TOutcome::Failed, {}, SystemErrorText(error) };
    size = status.Size;
    if (permissions)
        *permissions = status.Mode & 0777u;
    switch (status.Kind) {
    case TFileKind::Regular:
        return { TReadOpening::TOutcome::Opened, {}, {} };
    case TFileKind::SymbolicLink:
        return { TReadOpening::TOutcome::Refused, TFileRefusal::SymbolicLink, {} };
    case TFileKind::Directory:
        // A folder is merely unreadable, as it always was; what may block
        // or never end is refused.
        return { TReadOpening::TOutcome::Failed, {}, QStringLiteral("file to open is a directory") };
    case TFileKind::Missing:
    case TFileKind::Other:
        break;
    }
    return { TReadOpening::TOutcome::Refused, TFileRefusal::NotRegular, {} };
}

[[noreturn]] void ThrowCannotOpen(const QString& path, const QString& reason)
{
    throw TAppError(QStringLiteral("Cannot open file \"%1\". %2").arg(FullPath(path), reason));
}

[[noreturn]] void ThrowRefused(const QString& path, TFileRefusal refusal)
{
    throw TFileRefused(QStringLiteral("Cannot open file \"%1\". %2").arg(FullPath(path), RefusalText(refusal)));
}

[[noreturn]] void ThrowCannotCreate(const QString& path, const QString& reason)
{
    throw TAppError(QStringLiteral("Cannot create file \"%1\". %2").arg(FullPath(path), reason));
}

[[noreturn]] void ThrowWriteError(const QString& path, const QString& reason)
{
    throw TAppError(QStringLiteral("Stream write error.\nThe file \"%1\" could not be written: %2")
                        .arg(FullPath(path), reason));
}

// The target rewritten in its own inode, so that it keeps its owner and
// mode. The room for the new content is taken first: a full disk, a quota
// or a file-size limit then fails before a byte of the old file changes,
// and the file keeps its old size. Only a failure past that point (an I/O
// error) can leave the file torn.
void RewriteInPlace(const QString& path, std::string_view bytes, std::uint64_t oldSize)
{
    TSystemFile target;
    if (const int error = OpenToRewrite(path, target))
        ThrowCannotCreate(path, SystemErrorText(error));
    if (const int error = ReserveRoom(target, bytes.size())) {
        // Room taken before the failure is given back; the old bytes
        // were never touched either way.
        (void)SetFileSize(target, oldSize);
        ThrowWriteError(path, SystemErrorText(error));
    }
    int error = WriteFromStart(target, bytes);
    if (error == 0)
        error = SetFileSize(target, bytes.size());
    if (error == 0)
        error = SyncFile(target);
    if (error == 0)
        error = target.Close();
    if (error != 0)
        ThrowWriteError(path, SystemErrorText(error));
}

// A save's temporary file, removed unless it took the target's place.
class TTemporaryName final {
public:
    explicit TTemporaryName(QString path)
        : m_path(std::move(path))
    {
    }
    TTemporaryName(const TTemporaryName&) = delete;
    TTemporaryName& operator=(const TTemporaryName&) = delete;
    ~TTemporaryName()
    {
        if (!m_kept)
            RemoveFile(m_path);
    }
    const QString& Path() const { return m_path; }
    void Keep() { m_kept = true; }

private:
    QString m_path;
    bool m_kept = false;
};

} // namespace

QString FullPath(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

std::FILE* OpenReadStream(const QString& path, QString& reason)
{
    TSystemFile file;
    std::uint64_t size = 0;
    const TReadOpening opening = OpenToRead(path, file, size);
    switch (opening.Outcome) {
    case TReadOpening::TOutcome::Opened:
        break;
    case TReadOpening::TOutcome::Refused:
        reason = RefusalText(opening.Refusal);
        return nullptr;
    case TReadOpening::TOutcome::Failed:
        reason = opening.Reason;
        return nullptr;
    }
    std::FILE* stream = nullptr;
    if (const int error = StreamOf(file, "rb", stream)) {
        reason = CLibraryErrorText(error);
        return nullptr;
    }
    return stream;
}

std::string ReadWholeFile(const QString& path, unsigned* permissions)
{
    TSystemFile file;
    std::uint64_t size = 0;
    const TReadOpening opening = OpenToRead(path, file, size, permissions);
    switch (opening.Outcome) {
    case TReadOpening::TOutcome::Opened:
        break;
    case TReadOpening::TOutcome::Refused:
        ThrowRefused(path, opening.Refusal);
    case TReadOpening::TOutcome::Failed:
        ThrowCannotOpen(path, opening.Reason);
    }
    if (size > static_cast<std::uint64_t>(kMaxWholeFileSize))
        ThrowRefused(path, TFileRefusal::TooLarge);
    // The size is only a hint: the file may grow while it is read.
    std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > static_cast<std::size_t>(kMaxWholeFileSize))
                ThrowRefused(path, TFileRefusal::TooLarge);
            bytes.resize(std::min<std::size_t>(bytes.size() * 2, kMaxWholeFileSize + 1));
        }
        std::size_t got = 0;
        if (const int error = ReadFromFile(file, bytes.data() + filled, bytes.size() - filled, got))
            ThrowCannotOpen(path, SystemErrorText(error));
        if (got == 0)
            break;
        filled += got;
    }
    bytes.resize(filled);
    return bytes;
}

void WriteFileAtomic(const QString& path, std::string_view bytes, TNewFileAccess newFileAccess)
{
    TFileStatus target;
    if (const int error = FileStatusOf(path, target))
        ThrowCannotCreate(path, SystemErrorText(error));
    const bool existed = target.Kind != TFileKind::Missing;
    if (target.Kind == TFileKind::SymbolicLink)
        ThrowRefused(path, TFileRefusal::SymbolicLink);
    // A folder fails as it always did, when the new file cannot take its
    // place.
    if (target.Kind == TFileKind::Other)
        ThrowRefused(path, TFileRefusal::NotRegular);
    if (target.Kind == TFileKind::Regular && target.Size > static_cast<std::uint64_t>(kMaxWholeFileSize))
        ThrowRefused(path, TFileRefusal::TooLarge);

    TSystemFile file;
    QString temporaryPath;
    if (const int error = CreateTemporaryBeside(path, kSaveTemporaryMark, file, temporaryPath)) {
        const bool keepsItsMode = newFileAccess != TNewFileAccess::OwnerOnlyAlways || (target.Mode & 077u) == 0;
        if (existed && keepsItsMode && OnlyTheTargetIsWritable(path)) {
            RewriteInPlace(path, bytes, target.Size);
            return;
        }
        ThrowCannotCreate(path, SystemErrorText(error));
    }
    TTemporaryName temporary(temporaryPath);
    // Before a byte is written, so that the secrets are never readable by
    // others, not even in the temporary file. A replaced file keeps its
    // access; a new one gets what the user's defaults allow.
    // A key is the owner's alone even where the file it replaces was not.
    const TFileStatus replaced = newFileAccess == TNewFileAccess::OwnerOnlyAlways ? TFileStatus {} : target;
    if (const int error = GiveAccess(file, replaced, newFileAccess != TNewFileAccess::Default))
        ThrowCannotCreate(path, SystemErrorText(error));
    // Synced before the replacement: otherwise a crash could put an empty
    // file in the old one's place.
    int error = WriteFromStart(file, bytes);
    if (error == 0)
        error = SyncFile(file);
    if (error == 0)
        error = file.Close();
    if (error != 0)
        ThrowWriteError(path, SystemErrorText(error));
    if (const int replaceError = ReplaceFile(temporary.Path(), path))
        ThrowCannotCreate(path, SystemErrorText(replaceError));
    temporary.Keep();
}
